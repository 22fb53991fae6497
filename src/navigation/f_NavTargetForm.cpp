// The host form the overlay is attached to: its bounds are the guided area, it owns the
// overlay window, its window procedure is hooked so that moves and activation reach the
// tracking timer, and its free notification detaches the guide.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

using platform::msg::kActivateApp;
using platform::msg::kWindowPosChanging;

void TFunNavigation::setTargetForm(platform::IHostForm* form) {
    detachTargetForm(true);
    TargetForm = form;
    if (!form) {
        // An owner link to a form we no longer follow would take the overlay down with it.
        Platform.windows().setOwner(handle(), platform::kNoWindow);
        return;
    }
    FrameRect = TNavRect{form->left(), form->top(), form->width(), form->height()};
    form->addFreeNotification(*this);
    Platform.windows().setOwner(handle(), form->nativeWindow());
    SavedWindowProc = form->windowProc();
    form->setWindowProc([this](platform::Message& message) { targetWindowHook(message); });
    TargetHooked = true;
}

void TFunNavigation::detachTargetForm(bool removeNotification) {
    // Hooked, not "has a saved procedure": a form may have had none, and it must still be let go.
    if (!TargetForm || !TargetHooked) {
        return;
    }
    if (removeNotification) {
        TargetForm->removeFreeNotification(*this);
    }
    TargetForm->setWindowProc(SavedWindowProc);
    SavedWindowProc = {};
    TargetHooked = false;
}

void TFunNavigation::targetWindowHook(platform::Message& message) {
    // A copy: the saved procedure may run code that detaches us.
    if (auto saved = SavedWindowProc) {
        saved(message);
    }
    if (message.msg == kWindowPosChanging && message.lParam != 0) {
        onTargetPosChanging(*reinterpret_cast<platform::WindowPos*>(message.lParam));
    } else if (message.msg == kActivateApp) {
        TrackTimerTag |= track::kCheckActive;
        TrackTimer->setEnabled(true);
    }
}

void TFunNavigation::onTargetPosChanging(platform::WindowPos& pos) {
    if (!Running || !TargetForm) {
        return;
    }
    if (TargetForm->left() != FrameRect.X || TargetForm->top() != FrameRect.Y ||
        TargetForm->width() != FrameRect.Width || TargetForm->height() != FrameRect.Height) {
        TrackTimerTag |= track::kRereadBounds;
        TrackTimer->setEnabled(true);
    }
    if (isFrameVisible()) {
        pos.insertAfter = handle();  // the form goes directly below the overlay
    } else if (TrackTimerTag != track::kTickRunning) {
        TrackTimerTag |= track::kReshow;
        TrackTimer->setEnabled(true);
    }
    TrackTimerTag |= track::kCheckActive;
    constexpr std::uint32_t kResizedInPlace =
        platform::swp::kNoZOrder | platform::swp::kNoOwnerZOrder;
    constexpr std::uint32_t kFrameChangedOnly = platform::swp::kFrameChanged | 0x8000;
    if (pos.flags == kResizedInPlace || pos.flags == kFrameChangedOnly) {
        TrackTimerTag |= track::kRereadBounds;
    }
    TrackTimer->setEnabled(true);
}

bool TFunNavigation::isFrameVisible() {
    if (!Running) {
        return false;
    }
    const std::int32_t left = FrameRect.X;
    const std::int32_t top = FrameRect.Y;
    const std::int32_t right = FrameRect.X + FrameRect.Width;
    const std::int32_t bottom = FrameRect.Y + FrameRect.Height;
    const platform::Point probes[] = {
        {left + 2, top + 2}, {right - 2, top + 2}, {left + 2, bottom - 2}, {right - 2, bottom - 2}};
    auto& windows = Platform.windows();
    for (const platform::Point& probe : probes) {
        const platform::WindowHandle found = windows.windowFromPoint(probe);
        if (TargetForm && (found == TargetForm->nativeWindow() || found == handle() ||
                           found == Platform.application().handle())) {
            return true;
        }
        for (platform::IHostForm* form : Platform.screen().forms()) {
            if (form->nativeWindow() == found) {
                return true;
            }
        }
    }
    return false;
}

bool TFunNavigation::isDesktopIconStep() const {
    return !TargetForm && CurrentStep && !CurrentStep->DesktopIcoNav.empty();
}

void TFunNavigation::onFormFreed(platform::IHostForm& form) {
    if (&form != TargetForm) {
        return;
    }
    // The form is dropping its notifications itself; only its procedure needs to go back.
    detachTargetForm(false);
    // Nothing may reach the freed form again: not the tracking, not a later attach.
    TargetForm = nullptr;
    TargetControl = nullptr;
    Platform.windows().setOwner(handle(), platform::kNoWindow);
    stop();
}

}  // namespace guide::navigation
