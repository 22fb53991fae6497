#include "navigation/overlay/tracker.h"

namespace guide::navigation {

TTracker::TTracker(platform::ITimers& timers, platform::IWindows& windows,
                   platform::IApplication& application, platform::IHostScreen& screen,
                   std::function<void()> onTick)
    : Windows(windows), Application(application), Screen(screen), Timer(timers.createTimer()) {
    Timer->setEnabled(false);
    Timer->setInterval(50);
    Timer->setOnTimer(std::move(onTick));
}

void TTracker::request(std::int32_t bits) {
    Tag |= bits;
    Timer->setEnabled(true);
}

void TTracker::onTargetPosChanging(platform::WindowPos& pos, const TTrackedFrame& frame) {
    platform::IHostForm* form = frame.TargetForm;
    if (!frame.Running || !form) {
        return;
    }
    const TNavRect& rect = frame.FrameRect;
    if (form->left() != rect.X || form->top() != rect.Y || form->width() != rect.Width ||
        form->height() != rect.Height) {
        request(track::kRereadBounds);
    }
    if (isFrameVisible(frame)) {
        pos.insertAfter = frame.Overlay;  // the form goes directly below the overlay
    } else if (Tag != track::kTickRunning) {
        request(track::kReshow);
    }
    Tag |= track::kCheckActive;
    constexpr std::uint32_t kResizedInPlace =
        platform::swp::kNoZOrder | platform::swp::kNoOwnerZOrder;
    constexpr std::uint32_t kFrameChangedOnly = platform::swp::kFrameChanged | 0x8000;
    if (pos.flags == kResizedInPlace || pos.flags == kFrameChangedOnly) {
        Tag |= track::kRereadBounds;
    }
    Timer->setEnabled(true);
}

bool TTracker::isFrameVisible(const TTrackedFrame& frame) const {
    if (!frame.Running) {
        return false;
    }
    const TNavRect& rect = frame.FrameRect;
    const std::int32_t left = rect.X;
    const std::int32_t top = rect.Y;
    const std::int32_t right = rect.X + rect.Width;
    const std::int32_t bottom = rect.Y + rect.Height;
    const platform::Point probes[] = {
        {left + 2, top + 2}, {right - 2, top + 2}, {left + 2, bottom - 2}, {right - 2, bottom - 2}};
    for (const platform::Point& probe : probes) {
        const platform::WindowHandle found = Windows.windowFromPoint(probe);
        if (frame.TargetForm && (found == frame.TargetForm->nativeWindow() ||
                                 found == frame.Overlay || found == Application.handle())) {
            return true;
        }
        for (platform::IHostForm* form : Screen.forms()) {
            if (form->nativeWindow() == found) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace guide::navigation
