// A host program started as its user starts it and watched from outside: its windows by class,
// their texts, clicks of the system's mouse on them, its end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/program_process.h"

namespace guide::capi::test {

// Polls every 20 ms for at most timeoutMs; whether the condition came to hold.
template <class Condition>
bool waitUntil(Condition condition, DWORD timeoutMs) {
    const DWORD started = ::GetTickCount();
    do {
        if (condition()) {
            return true;
        }
        ::Sleep(20);
    } while (::GetTickCount() - started < timeoutMs);
    return condition();
}

// A user's click: the mouse goes there, presses and releases.
inline void clickAt(POINT at) {
    ::SetCursorPos(at.x, at.y);
    ::Sleep(60);
    ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    ::Sleep(60);
    ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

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

// A window's text, asked of the process that owns it.
inline std::string textOf(HWND window) {
    char text[256] = {};
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                          SMTO_ABORTIFHUNG, 2000, &length);
    return text;
}

// The folder of the running test program, ending with a backslash.
inline std::string programFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.rfind('\\') + 1);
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
        Search search{Process.id(), classPrefix, {}};
        ::EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
        return search.found;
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
    struct Search {
        DWORD process;
        std::string prefix;
        std::vector<HWND> found;
    };
    static BOOL CALLBACK collect(HWND window, LPARAM context) {
        auto& search = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        char name[256] = {};
        ::GetClassNameA(window, name, sizeof name);
        if (owner == search.process && ::IsWindowVisible(window) &&
            std::string(name).rfind(search.prefix, 0) == 0) {
            search.found.push_back(window);
        }
        return TRUE;
    }

    app::test::ProgramProcess Process;
};

}  // namespace guide::capi::test
