// The state of the simulated desktop that every sim service shares: the window tree with its
// z-order, focus, activation and cursor, the message queue with the application's hook, the
// virtual clock and the timers it fires, and the call log.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/calls.h"
#include "platform/types.h"
#include "platform/windows.h"

namespace guide::platform::sim {

constexpr std::int32_t kScreenWidth = 1920;
constexpr std::int32_t kScreenHeight = 1080;
// The work area leaves room for a taskbar of 40 pixels at the bottom.
constexpr std::int32_t kTaskbarHeight = 40;
constexpr std::uint32_t kTimerMessage = 0x0113;  // WM_TIMER, as the hook sees a timer tick
constexpr std::uint32_t kMinimumTimerInterval = 10;
constexpr std::uint32_t kShowWindowFlag = 0x0040;
constexpr std::uint32_t kHideWindowFlag = 0x0080;

// A length at dpi to of one at dpi from (a positive number), rounded as MulDiv rounds.
inline std::int32_t rescaled(std::int32_t length, std::int32_t to, std::int32_t from) {
    const std::int64_t scaled = std::int64_t{length} * to;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + from / 2) / from
                                                 : (scaled - from / 2) / from);
}

// Whether the point lies inside the rectangle, its right and bottom edges outside.
inline bool contains(const Rect& rect, Point p) {
    return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

// A monitor beside the primary one, as a test places it: its rectangle on the virtual screen
// and its display scaling.
struct SimMonitor {
    Rect rect;
    std::int32_t dpi = 96;
};

struct SimWindow {
    WindowHandle handle = kNoWindow;
    WindowHandle parent = kNoWindow;  // a child's parent window; none for a top-level window
    WindowHandle owner = kNoWindow;
    std::string className;
    std::string title;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t classStyle = 0;
    Rect rect;  // screen coordinates
    bool visible = false;
    bool iconic = false;
    bool topMost = false;
    std::vector<WindowHandle> children;  // front first
    // The thread that made the window: 0 for this program's user-interface thread, a shell
    // process's id for the shell's windows.
    std::uint32_t thread = 0;
    // Where the window's messages go: our forms' events or a host form's window procedure.
    std::function<void(Message&)> receiver;
    IInputEvents* input = nullptr;
};

struct SimTimerState {
    std::uint64_t id = 0;
    std::uint32_t interval = 1000;
    bool enabled = false;
    std::uint64_t dueAt = 0;
    std::function<void()> handler;
};

class SimDesktop {
  public:
    SimDesktop();

    SimCallLog calls;

    // Virtual time in milliseconds since the desktop was made.
    std::uint64_t now() const { return now_; }
    // Moves the clock without dispatching anything (a blocking sleep).
    void passTime(std::uint64_t ms) { now_ += ms; }
    // Moves the clock forward by ms, firing every timer and delivering every message that falls
    // due on the way, in time order.
    void advance(std::uint64_t ms);
    // Delivers every queued message (the hook first) and fires the timers due now.
    void processMessages();
    // The time of the next enabled timer, or nothing.
    std::optional<std::uint64_t> nextTimerDue() const;

    // Window tree.
    WindowHandle desktopWindow() const { return desktop_; }
    WindowHandle createWindow(const std::string& className, WindowHandle parent = kNoWindow);
    // DestroyWindow: the windows it owns that its own thread made go first (windows of other
    // threads only lose their owner link, as Windows does), then the window is sent WM_DESTROY,
    // then its children go.
    void destroyWindow(WindowHandle handle);
    SimWindow* window(WindowHandle handle);
    const SimWindow* window(WindowHandle handle) const;
    WindowHandle topLevelOf(WindowHandle handle) const;
    // IsWindowVisible: the window and every parent of it are shown.
    bool isVisible(WindowHandle handle) const;
    // Top-level windows, front first.
    const std::vector<WindowHandle>& zOrder() const { return zOrder_; }
    std::ptrdiff_t zIndex(WindowHandle handle) const;
    WindowHandle windowFromPoint(Point screen) const;
    // SetWindowPos: the window is told first (WM_WINDOWPOSCHANGING) and may change the request;
    // a top-level window that it takes onto a monitor of another scale is told after
    // (WM_DPICHANGED, with the bounds of its size at that scale where it is now).
    void setWindowPos(WindowPos pos);
    void setVisible(WindowHandle handle, bool visible);

    // Focus, activation, cursor.
    WindowHandle focus = kNoWindow;
    WindowHandle active = kNoWindow;
    WindowHandle foreground = kNoWindow;
    Point cursor{kScreenWidth / 2, kScreenHeight / 2};
    // The modifier keys a test holds down (shift:: bits).
    std::uint32_t heldShift = 0;
    // A test may move the taskbar elsewhere.
    Rect workArea{0, 0, kScreenWidth, kScreenHeight - kTaskbarHeight};
    // The display scaling of the primary screen, as a test sets it: 96 DPI is 100 %.
    std::int32_t dpi = 96;
    // Further monitors, none unless a test adds them; the primary one is the screen at 0, 0.
    std::vector<SimMonitor> otherMonitors;
    // The DPI of the monitor that shows most of the area, as IWindows::dpiAt tells it: the
    // nearest monitor for an area on none, the primary one for an empty area. Of two that share
    // as much of it, or lie as near, the first counts, the primary one before the others.
    std::int32_t dpiAt(const Rect& area) const;

    // Messages.
    bool post(const Message& message);
    // SendMessage: delivered at once, bypassing the queue and the hook.
    std::intptr_t send(Message message);
    std::function<bool(Message&)> hook;

    // Timers.
    std::uint64_t addTimer(std::function<void()> handler);
    void removeTimer(std::uint64_t id);
    SimTimerState* timer(std::uint64_t id);
    std::vector<const SimTimerState*> timers() const;
    // Expires when the desktop goes, so that what outlives it (a timer, as real ones outlive
    // their factory) can tell.
    std::weak_ptr<const bool> lifetime() const { return alive_; }

  private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    void deliver(Message& message);
    void placeInZOrder(SimWindow& window, WindowHandle insertAfter);
    void keepAboveOwner(const SimWindow& moved);
    void tellScaleChange(WindowHandle handle, const Rect& before);
    void fireDueTimers();
    WindowHandle childFromPoint(const SimWindow& parent, Point screen) const;

    std::uint64_t now_ = 0;
    WindowHandle nextHandle_ = 0x10010;
    WindowHandle desktop_ = kNoWindow;
    std::map<WindowHandle, std::unique_ptr<SimWindow>> windows_;
    std::vector<WindowHandle> zOrder_;
    std::deque<Message> queue_;
    std::uint64_t nextTimerId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<SimTimerState>> timers_;
};

}  // namespace guide::platform::sim
