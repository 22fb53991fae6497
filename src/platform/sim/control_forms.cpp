#include "platform/sim/control_forms.h"

#include <algorithm>

#include "platform/shared/anchors.h"

namespace guide::platform::sim {

namespace {

constexpr std::uint32_t kOverlappedWindow = 0x00CF0000;
constexpr std::uint32_t kVerticalScroll = 0x00200000;
constexpr std::uint32_t kMultiLine = 0x0004;
constexpr std::uint32_t kRightAligned = 0x0002;

const char* classOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "STATIC";
        case ControlKind::Edit:
        case ControlKind::Memo:
            return "EDIT";
        case ControlKind::Button:
            return "BUTTON";
    }
    return "STATIC";
}

std::uint32_t styleOf(const ControlParams& params) {
    std::uint32_t controlStyle = style::kChild;
    if (params.kind == ControlKind::Memo) {
        controlStyle |= kMultiLine | kVerticalScroll;
    }
    if (params.kind == ControlKind::Label && params.rightAligned) {
        controlStyle |= kRightAligned;
    }
    return controlStyle;
}

}  // namespace

SimControlForm::SimControlForm(SimControlForms& forms, const ControlFormParams& params,
                               IControlFormEvents* events)
    : forms_(forms), desktop_(forms.desktop_), params_(params), events_(events) {
    handle_ = desktop_.createWindow("TControlForm");
    SimWindow& window = *desktop_.window(handle_);
    window.title = params.caption;
    window.style = kOverlappedWindow;
    window.input = this;
    const std::int32_t left = params.centredOnScreen ? (kScreenWidth - params.width) / 2 : 0;
    const std::int32_t top = params.centredOnScreen ? (kScreenHeight - params.height) / 2 : 0;
    window.rect = Rect{left, top, left + params.width, top + params.height};
    if (params_.font.dpi <= 0) {
        params_.font.dpi = 96;
    }
    window.receiver = [this](Message& message) {
        if (message.msg == msg::kDpiChanged && message.lParam != 0) {
            takeDpi(static_cast<std::int32_t>(message.wParam & 0xFFFF),
                    *reinterpret_cast<const Rect*>(message.lParam));
        }
    };
    forms_.live_.push_back(this);
}

SimControlForm::~SimControlForm() {
    desktop_.calls.record("controlForm.destroy", {n(handle_)});
    std::erase(forms_.live_, this);
    desktop_.destroyWindow(handle_);
}

void SimControlForm::show() {
    desktop_.calls.record("controlForm.show", {n(handle_)});
    if (showing()) {
        desktop_.setWindowPos(WindowPos{handle_, z::kTop, 0, 0, 0, 0, swp::kNoMove | swp::kNoSize});
        return;
    }
    desktop_.setWindowPos(
        WindowPos{handle_, z::kTop, 0, 0, 0, 0, swp::kNoMove | swp::kNoSize | kShowWindowFlag});
    // A window that is shown and activated takes the keyboard.
    desktop_.focus = handle_;
}

void SimControlForm::hide() {
    desktop_.calls.record("controlForm.hide", {n(handle_)});
    desktop_.setVisible(handle_, false);
}

bool SimControlForm::showing() const {
    const SimWindow* window = desktop_.window(handle_);
    return window && window->visible;
}

void SimControlForm::setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height) {
    desktop_.calls.record("controlForm.setBounds", {n(handle_), left, top, width, height});
    desktop_.setWindowPos(
        WindowPos{handle_, kNoWindow, left, top, width, height, swp::kNoZOrder | swp::kNoActivate});
    layOut();
}

Rect SimControlForm::bounds() const {
    return desktop_.window(handle_)->rect;
}

std::string SimControlForm::caption() const {
    return desktop_.window(handle_)->title;
}

ControlId SimControlForm::addControl(const ControlParams& params) {
    SimControl added;
    added.params = params;
    added.window = desktop_.createWindow(classOf(params.kind), handle_);
    added.placed =
        Rect{params.left, params.top, params.left + params.width, params.top + params.height};
    added.designedClient = clientSize();
    SimWindow& window = *desktop_.window(added.window);
    window.title = params.text;
    window.style = styleOf(params);
    window.visible = true;
    controls_.push_back(added);
    const auto id = static_cast<ControlId>(controls_.size());
    desktop_.calls.record("controlForm.addControl",
                          {n(handle_), id, static_cast<std::int64_t>(params.kind), params.left,
                           params.top, params.width, params.height, params.anchors},
                          params.text);
    layOut();
    return id;
}

void SimControlForm::placeControl(ControlId id, const Box& bounds) {
    desktop_.calls.record("controlForm.placeControl",
                          {n(handle_), id, bounds.x, bounds.y, bounds.width, bounds.height});
    if (SimControl* found = control(id)) {
        found->placed = rectOf(bounds);
        layOut();
    }
}

// As Windows' windows of plain controls take it: the client area each control was placed for
// grows with the scale, and the window takes the suggested bounds.
void SimControlForm::takeDpi(std::int32_t dpi, const Rect& suggested) {
    if (dpi <= 0) {
        return;
    }
    const std::int32_t from = params_.font.dpi;
    for (SimControl& c : controls_) {
        c.designedClient =
            Point{rescaled(c.designedClient.x, dpi, from), rescaled(c.designedClient.y, dpi, from)};
    }
    params_.font.dpi = dpi;
    setBounds(suggested.left, suggested.top, suggested.width(), suggested.height());
    if (events_) {
        events_->onDpiChanged(dpi);
    }
}

Rect SimControlForm::controlBounds(ControlId id) const {
    const SimControl* found = control(id);
    if (!found) {
        return Rect{};
    }
    const Rect form = bounds();
    const Rect screen = desktop_.window(found->window)->rect;
    return Rect{screen.left - form.left, screen.top - form.top, screen.right - form.left,
                screen.bottom - form.top};
}

std::string SimControlForm::text(ControlId id) const {
    const SimControl* found = control(id);
    return found ? desktop_.window(found->window)->title : std::string();
}

void SimControlForm::setText(ControlId id, const std::string& text) {
    if (SimControl* found = control(id)) {
        desktop_.window(found->window)->title = text;
        found->selectionStart = found->selectionEnd = 0;
    }
}

void SimControlForm::appendLine(ControlId id, const std::string& line) {
    const std::string before = text(id);
    setText(id, before.empty() ? line : before + "\r\n" + line);
}

void SimControlForm::selectAll(ControlId id) {
    if (SimControl* found = control(id)) {
        found->selectionStart = 0;
        found->selectionEnd = text(id).size();
    }
}

std::string SimControlForm::selectedText(ControlId id) const {
    const SimControl* found = control(id);
    if (!found) {
        return std::string();
    }
    const std::string all = text(id);
    const std::size_t start = std::min(found->selectionStart, all.size());
    return all.substr(start, std::min(found->selectionEnd, all.size()) - start);
}

void SimControlForm::onMouseDown(MouseButton button, std::uint32_t, Point client) {
    const ControlId at = controlAt(client);
    pressed_ = button == MouseButton::Left ? at : 0;
    const SimControl* found = control(at);
    desktop_.focus = found && found->params.kind != ControlKind::Label ? found->window : handle_;
}

void SimControlForm::onMouseUp(MouseButton button, std::uint32_t, Point client) {
    const ControlId pressed = pressed_;
    pressed_ = 0;
    const SimControl* found = control(pressed);
    // A button clicks when the left button goes up over the button it went down on.
    if (button == MouseButton::Left && found && found->params.kind == ControlKind::Button &&
        controlAt(client) == pressed && events_) {
        events_->onButtonClick(pressed);
    }
}

void SimControlForm::onKeyDown(std::uint16_t& key, std::uint32_t shift) {
    if (events_) {
        events_->onKeyDown(key, shift);
    }
}

SimControl* SimControlForm::control(ControlId id) {
    return id >= 1 && id <= static_cast<ControlId>(controls_.size()) ? &controls_[id - 1] : nullptr;
}

const SimControl* SimControlForm::control(ControlId id) const {
    return id >= 1 && id <= static_cast<ControlId>(controls_.size()) ? &controls_[id - 1] : nullptr;
}

ControlId SimControlForm::controlAt(Point client) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (contains(controlBounds(static_cast<ControlId>(i + 1)), client)) {
            return static_cast<ControlId>(i + 1);
        }
    }
    return 0;
}

Point SimControlForm::clientSize() const {
    const Rect r = bounds();
    return Point{r.width(), r.height()};
}

void SimControlForm::layOut() {
    const Rect form = bounds();
    for (const SimControl& placed : controls_) {
        const Rect client = shared::anchoredRect(placed.placed, placed.designedClient, clientSize(),
                                                 placed.params.anchors);
        desktop_.window(placed.window)->rect =
            Rect{form.left + client.left, form.top + client.top, form.left + client.right,
                 form.top + client.bottom};
    }
}

std::unique_ptr<IControlForm> SimControlForms::createControlForm(const ControlFormParams& params,
                                                                 IControlFormEvents* events) {
    auto form = std::make_unique<SimControlForm>(*this, params, events);
    desktop_.calls.record("controlForms.createControlForm",
                          {n(form->handle()), params.width, params.height}, params.caption);
    return form;
}

SimControlForm* SimControlForms::form(WindowHandle handle) const {
    auto found = std::find_if(live_.begin(), live_.end(),
                              [&](const SimControlForm* form) { return form->handle() == handle; });
    return found == live_.end() ? nullptr : *found;
}

}  // namespace guide::platform::sim
