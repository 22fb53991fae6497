#include "navigation/overlay/overlay_window.h"

namespace guide::navigation {

namespace {

constexpr std::uint16_t kKeyF4 = 115;

platform::FormParams overlayParams() {
    platform::FormParams params;
    params.style = platform::style::kPopup;  // exactly WS_POPUP, no parent window
    params.exStyle = platform::style::kExToolWindow;
    params.classStyle = platform::style::kClassSaveBits;
    params.owner = platform::kNoWindow;
    return params;
}

// The window is opening while its first picture is laid on, whatever leaves that early.
class TOpeningScope {
  public:
    explicit TOpeningScope(bool& opening) : Opening(opening) { Opening = true; }
    ~TOpeningScope() { Opening = false; }
    TOpeningScope(const TOpeningScope&) = delete;
    TOpeningScope& operator=(const TOpeningScope&) = delete;

  private:
    bool& Opening;
};

}  // namespace

TOverlayWindow::TOverlayWindow(platform::IForms& forms, platform::IWindows& windows,
                               IOverlayEvents& events)
    : Forms(forms), Windows(windows), Events(events) {
    createWindow();
}

TOverlayWindow::~TOverlayWindow() = default;

void TOverlayWindow::createWindow() {
    Form.reset();
    Form = Forms.createForm(overlayParams(), this, this);
    Windows.setExStyle(handle(), Windows.exStyle(handle()) | platform::style::kExNoActivate |
                                     platform::style::kExLayered);
}

void TOverlayWindow::keepWindow() {
    if (!Windows.isWindow(handle())) {
        createWindow();
    }
}

void TOverlayWindow::show() {
    keepWindow();
    if (Opening || Form->showing()) {
        return;
    }
    const platform::Point screen = Windows.screenSize();
    Form->setBounds(0, 0, screen.x, screen.y);
    bool hiddenMeanwhile = false;
    {
        const TOpeningScope opening(Opening);
        Events.onOverlayOpening();
        hiddenMeanwhile = !Opening;
    }
    if (!hiddenMeanwhile) {
        Form->show();
    }
}

void TOverlayWindow::setOwner(platform::WindowHandle owner) {
    keepWindow();
    Windows.setOwner(handle(), owner);
}

void TOverlayWindow::attachToDesktop(platform::WindowHandle listView) {
    namespace style = platform::style;
    keepWindow();
    // A child-styled window tells its parent of each press, and the system takes the owner for
    // it: a hung shell would hold every click.
    Windows.setExStyle(handle(), Windows.exStyle(handle()) | style::kExNoParentNotify);
    Windows.setStyle(handle(), Windows.style(handle()) | style::kChild | style::kClipSiblings |
                                   style::kClipChildren | style::kSysMenu);
    setOwner(listView);
}

void TOverlayWindow::sendToBottom() {
    namespace swp = platform::swp;
    Windows.setWindowPos(handle(), platform::z::kBottom, 0, 0, 0, 0,
                         swp::kNoSize | swp::kNoMove | swp::kNoActivate);
}

bool TOverlayWindow::onMessage(platform::Message& message) {
    if (message.msg == platform::msg::kEraseBackground) {
        message.result = 1;  // the layered picture is the whole background
        return true;
    }
    return Events.onOverlayMessage(message);
}

void TOverlayWindow::onWindowPosChanging(platform::WindowPos& pos) {
    Events.onOverlayPosChanging(pos);
}

void TOverlayWindow::onShow() {
    Events.onOverlayShown();
}

void TOverlayWindow::onMouseDown(platform::MouseButton button, std::uint32_t shift,
                                 platform::Point client) {
    Events.onOverlayMouseDown(button, shift, client);
}

void TOverlayWindow::onMouseMove(std::uint32_t shift, platform::Point client) {
    Events.onOverlayMouseMove(shift, client);
}

void TOverlayWindow::onMouseUp(platform::MouseButton button, std::uint32_t shift,
                               platform::Point client) {
    Events.onOverlayMouseUp(button, shift, client);
}

void TOverlayWindow::onKeyDown(std::uint16_t& key, std::uint32_t shift) {
    // The overlay is closed by its buttons, never from the keyboard.
    if (shift == platform::shift::kAlt && key == kKeyF4) {
        key = 0;
    }
}

}  // namespace guide::navigation
