// The tracking of the target form: what the form's moves and activation ask of the overlay is
// gathered as request bits in the tracking timer's tag, and the timer's tick carries them out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "navigation/overlay/nav_rect.h"
#include "platform/application.h"
#include "platform/host.h"
#include "platform/timers.h"
#include "platform/windows.h"

namespace guide::navigation {

// Request bits in the tracking timer's tag.
namespace track {
constexpr std::int32_t kReshow = 2;
constexpr std::int32_t kCheckActive = 4;
constexpr std::int32_t kRereadBounds = 8;
constexpr std::int32_t kTickRunning = 0x100;
}  // namespace track

// What the tracker looks at when it decides.
struct TTrackedFrame {
    bool Running = false;
    TNavRect FrameRect;
    platform::IHostForm* TargetForm = nullptr;
    platform::WindowHandle Overlay = platform::kNoWindow;
};

class TTracker {
  public:
    // The timer starts disabled, at 50 ms; onTick runs at each of its ticks.
    TTracker(platform::ITimers& timers, platform::IWindows& windows,
             platform::IApplication& application, platform::IHostScreen& screen,
             std::function<void()> onTick);

    // Adds the bits to the tag and starts the timer.
    void request(std::int32_t bits);
    void stop() { Timer->setEnabled(false); }
    std::int32_t tag() const { return Tag; }
    platform::ITimer& timer() { return *Timer; }

    // The target form is about to move or change its z-order.
    void onTargetPosChanging(platform::WindowPos& pos, const TTrackedFrame& frame);
    // Some corner of the frame shows the target form, the overlay, the application or another
    // form of the host.
    bool isFrameVisible(const TTrackedFrame& frame) const;

  private:
    platform::IWindows& Windows;
    platform::IApplication& Application;
    platform::IHostScreen& Screen;
    std::unique_ptr<platform::ITimer> Timer;
    std::int32_t Tag = 0;
};

}  // namespace guide::navigation
