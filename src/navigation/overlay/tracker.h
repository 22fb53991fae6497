// The tracking of the overlay's target: the tracking timer with the request bits of its tag, the
// tick that serves them, the target form's position changes that set them, and the window probes
// the decisions rest on. Everything it reads or changes of the guide goes through ITrackedGuide,
// so its decisions are tested on the simulated desktop without the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "navigation/overlay/overlay_window.h"
#include "platform/application.h"
#include "platform/host.h"
#include "platform/rect.h"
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

// The guide as the tracking sees it: the state it reads and the few things it asks for.
class ITrackedGuide {
  public:
    virtual ~ITrackedGuide() = default;
    virtual bool running() const = 0;
    virtual platform::IHostForm* targetForm() const = 0;
    // The desktop icon caption of the step on screen; null when no step is on screen.
    virtual const std::string* desktopIcon() const = 0;
    virtual platform::Box frameRect() const = 0;
    virtual platform::Box targetRect() const = 0;
    virtual void setTargetRect(const platform::Box& target) = 0;
    // The message box picture's content rectangle placed in the frame (frame coordinates).
    virtual platform::Rect messageBoxContent() = 0;
    // The icon's rectangle as the desktop list view reports it; false when it is not found.
    virtual bool getDesktopIconRect(const std::string& caption, platform::Rect& rect) = 0;
    virtual void refresh() = 0;
    virtual void redrawOverlay() = 0;
    virtual void placeOnDesktop(bool attach) = 0;
    // setTargetForm with the form already attached: re-reads its bounds and re-hooks it.
    virtual void reattachTargetForm() = 0;
    virtual void stop() = 0;
    virtual void log(const std::string& text) = 0;
};

class TTracker {
  public:
    // The timer starts disabled, at 50 ms; overlay is the guide's own window.
    TTracker(platform::ITimers& timers, platform::IWindows& windows,
             platform::IApplication& application, platform::IHostScreen& screen,
             TOverlayWindow& overlay, ITrackedGuide& guide);
    TTracker(const TTracker&) = delete;
    TTracker& operator=(const TTracker&) = delete;

    // Adds the bits to the tag and starts the timer.
    void request(std::int32_t bits);
    void stop() { Timer->setEnabled(false); }
    std::int32_t tag() const { return Tag; }
    platform::ITimer& timer() { return *Timer; }

    // The OnTimer of the tracking timer.
    void trackTimerTick();
    // The target form is about to move or change its z-order (its own procedure has seen it).
    void onTargetPosChanging(platform::WindowPos& pos);
    void onTargetActivateApp() { request(track::kCheckActive); }

    bool reshowOverTarget();
    // All four corners of the message box show the overlay.
    bool isMessageBoxUncovered() const;
    // Some corner of the frame shows the target form, the overlay, the application or another
    // form of this application.
    bool isFrameVisible() const;
    // The active window is a showing form of this application.
    bool isOwnFormActive() const;

  private:
    void desktopTick();
    // The overlay no longer hangs on a living desktop list view (the shell ended or restarted).
    bool lostDesktopListView() const;
    void targetFormTick();
    void checkActive();
    // The overlay itself or one of the screen's forms.
    bool isOwnForm(platform::WindowHandle window) const;

    platform::IWindows& Windows;
    platform::IApplication& Application;
    platform::IHostScreen& Screen;
    TOverlayWindow& Overlay;
    ITrackedGuide& Guide;
    std::unique_ptr<platform::ITimer> Timer;
    std::int32_t Tag = 0;
};

}  // namespace guide::navigation
