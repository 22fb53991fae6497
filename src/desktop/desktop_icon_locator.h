// The desktop icon locator: turns an icon's caption into its rectangle in the shell's desktop
// list view, which lives in another process.
//
// One locator belongs to one navigation object and owns its cached list-view handle
// (`DesktopListView`: 0 until found, rewritten by every findDesktopListView, cleared when a guide
// stops). The WOW64 answer and the icon cache are process-wide (`TLocatorState`): every locator
// shares the one state of the process unless it is given its own (tests do).
//
// The record the list view reads depends on the shell's width: on a 32-bit system it is the
// 32-bit record; on a 64-bit system (a 64-bit program, or a 32-bit one under WOW64) it is the
// record of the shell process's own width, 64-bit unless that process is itself a 32-bit one.
//
// Everything runs on the user-interface thread; a message the shell leaves unanswered for
// platform::kShellAnswerTimeoutMs (a hung shell) makes the lookup fail, as "not found".
#pragma once

#include <cstdint>
#include <string>

#include "desktop/icon_reader.h"
#include "platform/shell.h"

namespace guide::desktop {

// Wow64State: 100 = not yet determined, 1 = 64-bit system, 0 = 32-bit system.
constexpr std::int32_t kWow64Unknown = 100;

struct TLocatorState {
    std::int32_t Wow64State = kWow64Unknown;
    TIconCache IconCache;
};

// The state every locator of this process shares by default.
TLocatorState& processLocatorState();

class TDesktopIconLocator {
  public:
    explicit TDesktopIconLocator(platform::IShell& shell,
                                 TLocatorState& state = processLocatorState())
        : shell_(shell), state_(state) {}

    // The cached view while it is still a window, else the result of a new search (0 when
    // nothing was found), which is cached.
    platform::WindowHandle findDesktopListView();
    platform::WindowHandle desktopListView() const { return DesktopListView; }
    // A stopped guide searches again on its next run.
    void forgetDesktopListView() { DesktopListView = platform::kNoWindow; }

    // The bounds, in the list view's client coordinates, of the first icon whose caption is
    // exactly caption. False at once, rect untouched, for a list view of 0; false with rect all
    // zero when the icon or the shell's memory cannot be reached.
    bool getDesktopIconRect(platform::WindowHandle listView, const std::string& caption,
                            platform::Rect& rect);
    // findDesktopListView, then getDesktopIconRect, moved to the screen: the icon where it is on
    // screen, wherever the list view's client area starts (several monitors put it left of or
    // above the primary one). What a step and the tracking tick do.
    bool locateIcon(const std::string& caption, platform::Rect& rect);

    // The lookup on a 32-bit system, and on a 64-bit one (which follows the shell's own width).
    bool readIconRect32(platform::WindowHandle listView, const std::string& caption,
                        platform::Rect& rect);
    bool readIconRect64(platform::WindowHandle listView, const std::string& caption,
                        platform::Rect& rect);
    // A 32-bit program on a 64-bit system (AMD64 or IA-64); asked once per process.
    bool isWow64Native64();

  private:
    platform::IShell& shell_;
    TLocatorState& state_;
    platform::WindowHandle DesktopListView = platform::kNoWindow;
};

}  // namespace guide::desktop
