#include "platform/sim/screen.h"

namespace guide::platform::sim {

template <class Interface>
SimControlBase<Interface>::SimControlBase(SimDesktop& desktop, std::string name,
                                          std::string className, WindowHandle parent,
                                          Rect screenRect)
    : desktop_(desktop), name_(std::move(name)), className_(std::move(className)) {
    handle_ = desktop_.createWindow(className_, parent);
    SimWindow& window = *desktop_.window(handle_);
    window.rect = screenRect;
    window.visible = parent != kNoWindow;  // controls show with their form; forms start hidden
    window.style = parent != kNoWindow ? style::kChild : 0;
}

template <class Interface>
std::int32_t SimControlBase<Interface>::left() const {
    const SimWindow* self = desktop_.window(handle_);
    const SimWindow* parent = desktop_.window(self->parent);
    return self->rect.left - (parent ? parent->rect.left : 0);
}

template <class Interface>
std::int32_t SimControlBase<Interface>::top() const {
    const SimWindow* self = desktop_.window(handle_);
    const SimWindow* parent = desktop_.window(self->parent);
    return self->rect.top - (parent ? parent->rect.top : 0);
}

template <class Interface>
std::vector<IHostControl*> SimControlBase<Interface>::children() const {
    std::vector<IHostControl*> all;
    for (const auto& child : children_) {
        all.push_back(child.get());
    }
    return all;
}

template <class Interface>
bool SimControlBase<Interface>::visible() const {
    return desktop_.window(handle_)->visible;
}

template <class Interface>
SimHostControl& SimControlBase<Interface>::addControl(const std::string& name,
                                                      const std::string& className,
                                                      std::int32_t left, std::int32_t top,
                                                      std::int32_t width, std::int32_t height) {
    const Rect origin = rect();
    const Rect screen{origin.left + left, origin.top + top, origin.left + left + width,
                      origin.top + top + height};
    children_.push_back(
        std::make_unique<SimHostControl>(desktop_, name, className, handle_, screen));
    return *children_.back();
}

template class SimControlBase<IHostControl>;
template class SimControlBase<IHostForm>;

SimHostForm::SimHostForm(SimDesktop& desktop, std::string name, std::string className,
                         Rect screenRect)
    : SimControlBase(desktop, std::move(name), std::move(className), kNoWindow, screenRect) {
    proc_ = ownWindowProc();
    desktop_.window(nativeWindow())->receiver = [this](Message& message) {
        if (proc_) {
            auto proc = proc_;  // the procedure may replace itself while it runs
            proc(message);
        }
    };
}

SimHostForm::~SimHostForm() {
    notifyFreed();
}

SimHostForm::WindowProc SimHostForm::ownWindowProc() {
    return [this](Message& message) { received_.push_back(message); };
}

void SimHostForm::setWindowProc(WindowProc proc) {
    desktop_.calls.record("host.setWindowProc", {n(nativeWindow())});
    proc_ = std::move(proc);
}

void SimHostForm::addFreeNotification(IFreeNotificationSink& sink) {
    desktop_.calls.record("host.addFreeNotification", {n(nativeWindow())});
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) {
        sinks_.push_back(&sink);
    }
}

void SimHostForm::removeFreeNotification(IFreeNotificationSink& sink) {
    desktop_.calls.record("host.removeFreeNotification", {n(nativeWindow())});
    std::erase(sinks_, &sink);
}

void SimHostForm::moveTo(std::int32_t left, std::int32_t top, std::int32_t width,
                         std::int32_t height) {
    desktop_.setWindowPos(WindowPos{nativeWindow(), kNoWindow, left, top, width, height,
                                    swp::kNoZOrder | swp::kNoOwnerZOrder | swp::kNoActivate});
}

void SimHostForm::notifyFreed() {
    if (notified_) {
        return;
    }
    notified_ = true;
    // A copy: a sink may remove itself while it is told.
    for (IFreeNotificationSink* sink : std::vector<IFreeNotificationSink*>(sinks_)) {
        sink->onFormFreed(*this);
    }
    sinks_.clear();
}

std::vector<IHostForm*> SimHostScreen::forms() const {
    desktop_.calls.record("screen.forms");
    std::vector<IHostForm*> all;
    for (const auto& form : forms_) {
        all.push_back(form.get());
    }
    return all;
}

IHostForm* SimHostScreen::mainForm() const {
    desktop_.calls.record("screen.mainForm");
    return forms_.empty() ? nullptr : forms_.front().get();
}

SimHostForm& SimHostScreen::addForm(const std::string& name, const std::string& className,
                                    std::int32_t left, std::int32_t top, std::int32_t width,
                                    std::int32_t height) {
    forms_.push_back(std::make_unique<SimHostForm>(desktop_, name, className,
                                                   Rect{left, top, left + width, top + height}));
    return *forms_.back();
}

void SimHostScreen::freeForm(SimHostForm& form) {
    form.notifyFreed();
    std::erase_if(forms_, [&](const auto& held) { return held.get() == &form; });
}

}  // namespace guide::platform::sim
