// The overlay window's messages that concern the guide: focus hand-back to the target form, the
// hotkey, its place in the z-order, and redrawing when it is shown.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

bool TFunNavigation::onOverlayMessage(platform::Message& message) {
    switch (message.msg) {
        case platform::msg::kFocusTargetForm:
            onFocusTargetForm(message);
            return true;
        case platform::msg::kHotKey:
            return onHotKey(message);
        default:
            return false;
    }
}

void TFunNavigation::onOverlayPosChanging(platform::WindowPos& pos) {
    // A desktop-icon step stays below every application window.
    if (isDesktopIconStep()) {
        pos.insertAfter = platform::z::kBottom;
    }
}

void TFunNavigation::onOverlayShown() {
    redrawOverlay();
}

void TFunNavigation::onFocusTargetForm(const platform::Message& message) {
    auto& windows = Platform.windows();
    if (message.wParam != 1) {
        Platform.application().bringToFront();
    } else if (State.TargetForm) {
        Platform.application().bringToFront();
        windows.setForegroundWindow(Window.handle());
        windows.setForegroundWindow(State.TargetForm->nativeWindow());
        windows.setFocus(State.TargetForm->nativeWindow());
    } else {
        stop();
    }
}

void TFunNavigation::placeOnDesktop(bool attach) {
    Window.show();
    if (attach) {
        Window.attachToDesktop(Locator.findDesktopListView());
    }
    Window.sendToBottom();
}

const std::string* TFunNavigation::desktopIcon() const {
    return State.CurrentStep ? &State.CurrentStep->DesktopIcoNav : nullptr;
}

platform::Rect TFunNavigation::messageBoxContent() {
    // The picture's content rectangle, where the last redraw put the picture in the frame.
    const image::TRect content = Pictures.messageBox().GetContentRect();
    const TEdgeRect& placed = Redraw.messageBox().Pos;
    return platform::Rect{content.left + placed.Left, content.top + placed.Top,
                          content.right + placed.Left, content.bottom + placed.Top};
}

bool TFunNavigation::getDesktopIconRect(const std::string& caption, platform::Rect& rect) {
    return Locator.locateIcon(caption, rect);
}

void TFunNavigation::redrawOverlay() {
    ++RedrawRequests;
    if (!Window.showing()) {
        return;
    }
    const platform::Rect bounds = Platform.windows().windowRect(Window.handle());
    const TRedrawInput input{State.Face,      State.CurrentStep, State.TitleText, State.ContentText,
                             State.FrameRect, State.TargetRect,  bounds.width(),  bounds.height(),
                             State.StepIndex, State.OnButtonShow};
    TOverlayPictures pictures{Pictures.mask(), Pictures.highLight(), Pictures.pointer(),
                              Pictures.messageBox()};
    const image::gfx::Bitmap* canvas =
        Redraw.redraw(input, pictures, Paging, Buttons.list(),
                      TScrollParts{*Buttons.pageUp(), *Buttons.pageDown(), *Buttons.pagePos()});
    if (isDesktopIconStep()) {
        placeOnDesktop(true);
    } else {
        auto& windows = Platform.windows();
        windows.setExStyle(Window.handle(), windows.exStyle(Window.handle()) |
                                                platform::style::kExLayered |
                                                platform::style::kExNoActivate);
    }
    auto pixels = canvas ? canvas->lockPixels() : nullptr;
    if (pixels && canvas->height() > 0) {
        const auto* top = pixels->row(0);
        const std::ptrdiff_t stride = canvas->height() > 1
                                          ? reinterpret_cast<const std::uint8_t*>(pixels->row(1)) -
                                                reinterpret_cast<const std::uint8_t*>(top)
                                          : std::ptrdiff_t(canvas->width()) * 4;
        Platform.layeredWindows().updateLayeredWindow(
            Window.handle(), platform::ArgbPixels{canvas->width(), canvas->height(), top, stride});
    }
}

}  // namespace guide::navigation
