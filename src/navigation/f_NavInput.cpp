// The overlay's mouse, the wheel through the application-wide hook, the actions behind the
// buttons and the simulated click on the target: the input type decides, the object acts.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

// The press position is not passed on; Input receives a position only through mouseMove.
void TFunNavigation::onOverlayMouseDown(platform::MouseButton, std::uint32_t, platform::Point) {
    Input.mouseDown();
}

void TFunNavigation::onOverlayMouseMove(std::uint32_t, platform::Point client) {
    Input.mouseMove(client);
}

void TFunNavigation::onOverlayMouseUp(platform::MouseButton, std::uint32_t, platform::Point) {
    Input.mouseUp();
}

bool TFunNavigation::onAppMessage(platform::Message& message) {
    Input.appMessage(message, Window.showing(), Window.handle(), Platform.windows());
    return false;  // every message goes on unchanged
}

// Without a page thumb a local button state stands in, so Paging has an object to work on and what
// it writes there is dropped on return. The overlay is redrawn only when Paging reports true.
void TFunNavigation::scrollLines(std::int32_t delta) {
    const std::shared_ptr<TButtonState>& thumb = Buttons.pagePos();
    TButtonState detached;
    if (Paging.scrollLines(delta, thumb ? *thumb : detached)) {
        redrawOverlay();
    }
}

void TFunNavigation::dragThumb(std::int32_t clientY) {
    const std::shared_ptr<TButtonState>& thumb = Buttons.pagePos();
    TButtonState detached;
    // Paging takes the position relative to the top of the frame: clientY 250 with a frame at Y
    // 100 is passed as 150.
    Paging.dragThumb(clientY - State.FrameRect.Y, thumb ? *thumb : detached);
    redrawOverlay();
}

// With a target form the focus request is posted to the overlay's own window, so it is handled
// after the current mouse message. Without one, only a desktop icon step reacts.
void TFunNavigation::pressOutsideButtons() {
    if (State.TargetForm) {
        Platform.windows().postMessage(Window.handle(), platform::msg::kFocusTargetForm, 1, 1);
    } else if (isDesktopIconStep()) {
        placeOnDesktop(false);
    }
}

void TFunNavigation::finishGuide(bool closeApplication) {
    // Recording has to come before stop, which drops the loaded steps and the current one.
    markShown(true);
    stop();
    if (closeApplication) {
        Platform.application().terminate();
    }
}

void TFunNavigation::openWeb() {
    if (State.CurrentStep && State.OnOpenWeb) {
        std::string text;
        State.OnOpenWeb(this, State.CurrentStep->URL, text);
    }
}

void TFunNavigation::hostAction(TButtonState& button) {
    std::string text;
    // A button's own handler wins, and the handler shared by the host runs only when the button
    // has none. What either puts into text is dropped.
    if (button.OnClick) {
        button.OnClick(*this, button.Action, button.Caption, text);
    } else if (State.OnButtonClick) {
        State.OnButtonClick(*this, button.Action, button.Caption, text);
    }
}

void TFunNavigation::clickTarget() {
    // The namespace qualifier is needed: inside the class the plain name finds this parameterless
    // member and hides the free function.
    navigation::clickTarget(State.FrameRect, State.TargetRect, Platform.mouse(), Platform.windows(),
                            Platform.application());
}

}  // namespace guide::navigation
