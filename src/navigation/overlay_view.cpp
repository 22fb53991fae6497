// The guide on screen shown in the overlay window: showing, hiding and redrawing it, following the
// target form and the desktop icon, the window's messages that concern the guide (focus hand-back
// to the target form, the hotkey, its place in the z-order) and the tracking's view of it.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

namespace {

// A desktop step follows its icon at this pace for as long as it is on screen.
constexpr std::uint32_t kDesktopTrackingMs = 400;

}  // namespace

platform::Point TFunNavigation::overlayOrigin() const {
    const platform::Rect overlay = Platform.windows().windowRect(Window.handle());
    return platform::Point{overlay.left, overlay.top};
}

// The target form's bounds are the guided area, it owns the overlay window, and its window
// procedure is hooked so that moves and activation reach the tracking and its free notification
// detaches the guide.
void TFunNavigation::followTargetForm(platform::IHostForm* form) {
    TargetHook.detach(true);
    if (!form) {
        // An owner link to a form we no longer follow would take the overlay down with it.
        Window.setOwner(platform::kNoWindow);
        return;
    }
    Window.setOwner(form->nativeWindow());
    TargetHook.attach(*form);
}

void TFunNavigation::onTargetMessage(platform::Message& message) {
    if (message.msg == platform::msg::kWindowPosChanging && message.lParam != 0) {
        Tracker.onTargetPosChanging(*reinterpret_cast<platform::WindowPos*>(message.lParam));
    } else if (message.msg == platform::msg::kActivateApp) {
        Tracker.onTargetActivateApp();
    } else if (message.msg == platform::msg::kDpiChanged) {
        // The form's monitor took another scale (a move to another monitor also moves it): the
        // guide is laid out again at the scale its bounds are at then.
        Tracker.request(track::kRereadBounds);
    } else if (message.msg == platform::msg::kDestroy && Shown.running()) {
        // The form's window goes, and the overlay it owns went with it: nothing can be shown on
        // it any more. The form itself may live on and be the target of the next guide.
        Shown.stop();
    }
}

void TFunNavigation::showOverlay(platform::IHostForm* targetForm) {
    Window.show();
    auto& windows = Platform.windows();
    if (targetForm) {
        windows.setFocus(targetForm->nativeWindow());
    } else if (Guide.keyboard()) {
        // On the desktop the keys reach the guide only through its own window.
        windows.setForegroundWindow(Window.handle());
        windows.setFocus(Window.handle());
    }
}

void TFunNavigation::followDesktopIcon() {
    Tracker.timer().setInterval(kDesktopTrackingMs);
    Tracker.timer().setEnabled(true);
}

void TFunNavigation::hideOverlay() {
    Tracker.stop();
    Window.hide();
}

bool TFunNavigation::onOverlayMessage(platform::Message& message) {
    switch (message.msg) {
        case platform::msg::kFocusTargetForm:
            onFocusTargetForm(message);
            return true;
        case platform::msg::kHotKey:
            return onHotKey(message);
        case platform::msg::kDpiChanged:
            // The overlay covers the screen at any scale: it stays where it is, drawn anew.
            Shown.displayScaleChanged();
            redrawOverlay();
            message.result = 0;
            return true;
        default:
            return Accessible && Accessible->onMessage(message);
    }
}

void TFunNavigation::onOverlayPosChanging(platform::WindowPos& pos) {
    // A desktop-icon step stays below every application window.
    if (Shown.isDesktopIconStep()) {
        pos.insertAfter = platform::z::kBottom;
    }
}

void TFunNavigation::onOverlayOpening() {
    redrawOverlay();
}

void TFunNavigation::onOverlayShown() {
    // Drawn while it opened; readers hear of it once it is seen.
    if (Accessible) {
        Accessible->drawn();
    }
}

void TFunNavigation::onOverlayHidden() {
    Redraw.forgetDrawn();
    if (Accessible) {
        Accessible->hidden();
    }
}

void TFunNavigation::onFocusTargetForm(const platform::Message& message) {
    auto& windows = Platform.windows();
    platform::IHostForm* form = Shown.state().TargetForm;
    if (message.wParam != 1) {
        Platform.application().bringToFront();
    } else if (form) {
        Platform.application().bringToFront();
        windows.setForegroundWindow(Window.handle());
        windows.setForegroundWindow(form->nativeWindow());
        windows.setFocus(form->nativeWindow());
    } else {
        closeGuide();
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
    const TStepsCfg* step = Shown.state().CurrentStep;
    return step ? &step->DesktopIcoNav : nullptr;
}

platform::Rect TFunNavigation::messageBoxContent() {
    // The picture's content rectangle, where the last redraw put the picture in the frame: in
    // the rendered image's coordinates, as the layout placed it, not in those of its markers.
    const platform::Rect content = contentInImage(Pictures.messageBox());
    const platform::Rect& placed = Redraw.messageBox().Pos;
    return platform::Rect{content.left + placed.left, content.top + placed.top,
                          content.right + placed.left, content.bottom + placed.top};
}

bool TFunNavigation::getDesktopIconRect(const std::string& caption, platform::Rect& rect) {
    return Locator.locateIcon(caption, rect);
}

void TFunNavigation::stepShown(const TStepsCfg& step, TStepProgress progress) {
    // The focus ring starts afresh on every step.
    if (Accessible && Accessible->focusedButton() >= 0) {
        moveFocusRing(-1);
    }
    // A copy: the host's event may end the guide, which frees the step.
    if (TStepShownEvent event = OnStepShown) {
        event(*this, step.ID, progress.Step, progress.Steps);
    }
}

void TFunNavigation::guideEnded(TGuideEndReason reason, const std::string& text) {
    if (TGuideEndedEvent event = OnGuideEnded) {
        event(*this, reason, text);
    }
}

void TFunNavigation::redrawOverlay() {
    ++RedrawRequests;
    // A host's button filter runs inside the composition: a redraw it asks for (or a stop) comes
    // after the canvas is done, never into a canvas being drawn.
    if (Redrawing) {
        RedrawAgain = true;
        return;
    }
    if (!Window.drawable()) {
        return;
    }
    // Once more at most for what the filter changed: a filter that asks at every call would
    // otherwise never let the redraw end.
    struct TComposing {
        explicit TComposing(bool& flag) : Flag(flag) { Flag = true; }
        ~TComposing() { Flag = false; }
        TComposing(const TComposing&) = delete;
        TComposing& operator=(const TComposing&) = delete;
        bool& Flag;
    };
    const image::gfx::Bitmap* canvas = nullptr;
    {
        const TComposing composing(Redrawing);
        for (int pass = 0; pass < 2 && (pass == 0 || RedrawAgain) && Window.drawable(); ++pass) {
            RedrawAgain = false;
            const platform::Rect bounds = Platform.windows().windowRect(Window.handle());
            Redraw.setFocusedButton(Accessible ? Accessible->focusedButton() : -1);
            canvas = Shown.compose(Redraw, bounds.width(), bounds.height());
        }
    }
    if (!Window.drawable()) {
        return;
    }
    if (Shown.isDesktopIconStep()) {
        placeOnDesktop(true);
    } else {
        auto& windows = Platform.windows();
        windows.setExStyle(Window.handle(), windows.exStyle(Window.handle()) |
                                                platform::style::kExLayered |
                                                platform::style::kExNoActivate);
    }
    presentCanvas(Platform.layeredWindows(), Window.handle(), canvas);
    if (Accessible) {
        Accessible->drawn();
    }
}

}  // namespace guide::navigation
