// The overlay's mouse, the wheel through the application-wide hook and the actions behind the
// buttons: the input type decides, the object acts.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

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
    Paging.dragThumb(clientY - Shown.state().FrameRect.Y, thumb ? *thumb : detached);
    redrawOverlay();
}

void TFunNavigation::pressOutsideButtons() {
    if (Shown.state().TargetForm) {
        Platform.windows().postMessage(Window.handle(), platform::msg::kFocusTargetForm, 1, 1);
    } else if (Shown.isDesktopIconStep()) {
        placeOnDesktop(false);
    }
}

void TFunNavigation::finishGuide(bool closeApplication) {
    Shown.markShown(true);
    Shown.stop(TGuideEndReason::Finished);
    if (closeApplication) {
        Platform.application().terminate();
    }
}

void TFunNavigation::closeGuide() {
    Shown.stop(TGuideEndReason::Closed);
}

void TFunNavigation::openWeb() {
    if (const TStepsCfg* step = Shown.state().CurrentStep; step && OnOpenWeb) {
        std::string text;
        OnOpenWeb(this, step->URL, text);
    }
}

void TFunNavigation::hostAction(TButtonState& button) {
    std::string text;
    if (button.OnClick) {
        button.OnClick(*this, button.Action, button.Caption, text);
    } else if (OnButtonClick) {
        OnButtonClick(*this, button.Action, button.Caption, text);
    }
}

}  // namespace guide::navigation
