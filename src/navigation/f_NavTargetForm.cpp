// The host form the overlay is attached to: its bounds are the guided area, it owns the
// overlay window, its window procedure is hooked so that moves and activation reach the
// tracking, and its free notification detaches the guide.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::setTargetForm(platform::IHostForm* form) {
    TargetHook.detach(true);
    State.TargetForm = form;
    if (!form) {
        // An owner link to a form we no longer follow would take the overlay down with it.
        Window.setOwner(platform::kNoWindow);
        return;
    }
    State.FrameRect = TNavRect{form->left(), form->top(), form->width(), form->height()};
    Window.setOwner(form->nativeWindow());
    TargetHook.attach(*form);
}

void TFunNavigation::onTargetMessage(platform::Message& message) {
    if (message.msg == platform::msg::kWindowPosChanging && message.lParam != 0) {
        Tracker.onTargetPosChanging(*reinterpret_cast<platform::WindowPos*>(message.lParam));
    } else if (message.msg == platform::msg::kActivateApp) {
        Tracker.onTargetActivateApp();
    }
}

bool TFunNavigation::isDesktopIconStep() const {
    return !State.TargetForm && State.CurrentStep && !State.CurrentStep->DesktopIcoNav.empty();
}

void TFunNavigation::onTargetFreed(platform::IHostForm& form) {
    if (&form != State.TargetForm) {
        return;
    }
    // Nothing may reach the freed form again: not the tracking, not a later attach.
    State.TargetForm = nullptr;
    State.TargetControl = nullptr;
    Window.setOwner(platform::kNoWindow);
    stop();
}

}  // namespace guide::navigation
