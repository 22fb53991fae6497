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
    // Only the keys a guide that asks for the keyboard takes; every other message goes on.
    return takeKey(message);
}

bool TFunNavigation::keyboardOn() const {
    return Guide.keyboard() && Shown.running() && Window.showing();
}

// Over a host form the keys of the host's thread are the guide's while it is shown; on the
// desktop those that reach the overlay, which then has the focus.
bool TFunNavigation::takeKey(const platform::Message& message) {
    if (message.msg != platform::msg::kKeyDown || !keyboardOn() || !Accessible) {
        return false;
    }
    if (!Shown.state().TargetForm && message.window != Window.handle()) {
        return false;
    }
    std::vector<std::string> drawn;
    for (const TDrawnButton& entry : Redraw.drawn().Buttons) {
        const auto button = entry.Button.lock();
        drawn.push_back(button ? button->Action : std::string());
    }
    const TKeyDecision decision =
        decideKey(static_cast<std::uint16_t>(message.wParam), Platform.windows().shiftState(),
                  drawn, Accessible->focusedButton());
    switch (decision.Action) {
        case TKeyAction::None:
            return false;
        case TKeyAction::Press:
            pressDrawnButton(decision.Button);
            break;
        case TKeyAction::Close:
            closeGuide();
            break;
        case TKeyAction::MoveFocus:
            moveFocusRing(decision.Button);
            break;
        case TKeyAction::ScrollPage:
            scrollLines(decision.Pages * std::max(Paging.VisibleLineCount, 1));
            break;
    }
    return true;
}

void TFunNavigation::pressDrawnButton(std::int32_t index) {
    const auto& drawn = Redraw.drawn().Buttons;
    if (index < 0 || std::size_t(index) >= drawn.size()) {
        return;
    }
    // Kept alive through its action, which may replace the buttons.
    if (const std::shared_ptr<TButtonState> button = drawn[std::size_t(index)].Button.lock()) {
        Input.pressButton(*button);
    }
}

void TFunNavigation::moveFocusRing(std::int32_t index) {
    Accessible->setFocusedButton(index);
    redrawOverlay();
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
    Paging.dragThumb(clientY - Shown.state().FrameRect.y, thumb ? *thumb : detached);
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

// The host's handlers get values of their own and run as copies: whatever a handler does to the
// object (stop, load a guide, clear the buttons, set the handler anew) frees nothing it runs on.
void TFunNavigation::openWeb() {
    const TOpenWebProc handler = OnOpenWeb;
    if (const TStepsCfg* step = Shown.state().CurrentStep; step && handler) {
        const std::string url = step->URL;
        std::string text;
        handler(this, url, text);
    }
}

void TFunNavigation::hostAction(TButtonState& button) {
    const TButtonClickEvent handler = button.OnClick ? button.OnClick : OnButtonClick;
    if (handler) {
        const std::string action = button.Action;
        const std::string caption = button.Caption;
        std::string text;
        handler(*this, action, caption, text);
    }
}

}  // namespace guide::navigation
