// The overlay window's own messages and events: background erasing, its place in the
// z-order, showing over the whole screen, focus hand-back to the target form, Alt+F4.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

namespace {

constexpr std::uint16_t kKeyF4 = 115;

}  // namespace

bool TFunNavigation::onMessage(platform::Message& message) {
    switch (message.msg) {
        case platform::msg::kEraseBackground:
            message.result = 1;  // the layered picture is the whole background
            return true;
        case platform::msg::kFocusTargetForm:
            onFocusTargetForm(message);
            return true;
        case platform::msg::kHotKey:
            notYet("diagnostics hotkey");
            return true;
        default:
            return false;
    }
}

void TFunNavigation::onWindowPosChanging(platform::WindowPos& pos) {
    // A desktop-icon step stays below every application window.
    if (isDesktopIconStep()) {
        pos.insertAfter = platform::z::kBottom;
    }
}

void TFunNavigation::onShow() {
    const platform::Point screen = Platform.windows().screenSize();
    Form->setBounds(0, 0, screen.x, screen.y);
    redrawOverlay();
}

void TFunNavigation::onFocusTargetForm(const platform::Message& message) {
    auto& windows = Platform.windows();
    if (message.wParam != 1) {
        Platform.application().bringToFront();
    } else if (TargetForm) {
        Platform.application().bringToFront();
        windows.setForegroundWindow(handle());
        windows.setForegroundWindow(TargetForm->nativeWindow());
        windows.setFocus(TargetForm->nativeWindow());
    } else {
        stop();
    }
}

void TFunNavigation::onKeyDown(std::uint16_t& key, std::uint32_t shift) {
    // The overlay is closed by its buttons, never from the keyboard.
    if (shift == platform::shift::kAlt && key == kKeyF4) {
        key = 0;
    }
}

void TFunNavigation::onMouseDown(platform::MouseButton, std::uint32_t, platform::Point) {
    notYet("overlay input (mouse press)");
}

void TFunNavigation::onMouseMove(std::uint32_t, platform::Point) {
    notYet("overlay input (mouse move)");
}

void TFunNavigation::onMouseUp(platform::MouseButton, std::uint32_t, platform::Point) {
    notYet("overlay input (mouse release)");
}

bool TFunNavigation::onAppMessage(platform::Message& message) {
    if (message.msg == platform::msg::kMouseWheel && showing()) {
        notYet("message scrolling (mouse wheel)");
    }
    return false;  // every message goes on unchanged
}

void TFunNavigation::trackTimerTick() {
    TrackTimer->setEnabled(false);
    notYet("target tracking");
}

void TFunNavigation::scrollRepeatTick() {
    ScrollRepeatTimer->setEnabled(false);
    notYet("scroll auto-repeat");
}

void TFunNavigation::redrawOverlay() {
    ++RedrawRequests;
    if (!showing()) {
        return;
    }
    notYet("redrawOverlay (composition)");
}

}  // namespace guide::navigation
