// A host program started as its user starts it and watched from outside: its windows by class,
// their texts, clicks of the system's mouse on them, its end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/program_process.h"
#include "support/desktop_user.h"
#include "support/program_folder.h"

namespace guide::capi::test {

using guide::test::clickAt;
using guide::test::programFolder;
using guide::test::waitUntil;

inline POINT centreOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Whether the mouse at the window's centre reaches the window itself: a step's hole over it lets
// it through, the overlay's mask elsewhere does not.
inline bool reachableAtItsCentre(HWND window) {
    return ::WindowFromPoint(centreOf(window)) == window;
}

// What the mouse at the window's centre reaches instead, for a failure's message: its class and
// its bounds.
inline std::string whatIsAtTheCentreOf(HWND window) {
    const HWND found = ::WindowFromPoint(centreOf(window));
    if (found == nullptr) {
        return "nothing";
    }
    char name[256] = {};
    ::GetClassNameA(found, name, sizeof name);
    RECT r{};
    ::GetWindowRect(found, &r);
    return std::string(name) + " at (" + std::to_string(r.left) + ", " + std::to_string(r.top) +
           ", " + std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

// A window's text, asked of the process that owns it.
inline std::string textOf(HWND window) {
    char text[256] = {};
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 2000, &length);
    return text;
}

// A started program and its windows by class.
class THostProcess {
  public:
    // Starts the program in its own folder.
    bool start(const std::string& folder, const std::string& program) {
        return Process.start("\"" + folder + program + "\"", folder);
    }

    // The program's visible top-level windows whose class name starts with the prefix.
    std::vector<HWND> windows(const std::string& classPrefix) const {
        std::vector<HWND> found;
        for (const HWND window : app::test::visibleWindowsOf(Process.id())) {
            char name[256] = {};
            ::GetClassNameA(window, name, sizeof name);
            if (std::string(name).rfind(classPrefix, 0) == 0) {
                found.push_back(window);
            }
        }
        return found;
    }
    // The first of them to appear within the time given, or none.
    HWND waitForWindow(const std::string& classPrefix, DWORD timeoutMs) const {
        HWND found = nullptr;
        waitUntil(
            [&] {
                const std::vector<HWND> shown = windows(classPrefix);
                found = shown.empty() ? nullptr : shown.front();
                return found != nullptr || Process.waitForEnd(0);
            },
            timeoutMs);
        return found;
    }

    bool waitForEnd(DWORD timeoutMs) const { return Process.waitForEnd(timeoutMs); }
    DWORD exitCode() const { return Process.exitCode(); }

  private:
    app::test::ProgramProcess Process;
};

}  // namespace guide::capi::test
