// A Windows program started in a process of its own as a user or the system starts it, and
// watched from outside: whether it runs, its exit code, its windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/os/win32/handles.h"

namespace guide::app::test {

namespace detail {
struct WindowSearch {
    DWORD process;
    std::vector<HWND> found;
};
inline BOOL CALLBACK collectVisible(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<WindowSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && ::IsWindowVisible(window)) {
        search.found.push_back(window);
    }
    return TRUE;
}
}  // namespace detail

// The visible top-level windows of a process, in the system's z-order.
inline std::vector<HWND> visibleWindowsOf(DWORD process) {
    detail::WindowSearch search{process, {}};
    ::EnumWindows(detail::collectVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class ProgramProcess {
  public:
    ProgramProcess() = default;
    ~ProgramProcess() { end(); }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // commandLine as a Run value or a shortcut gives it (the program's name first, quoted);
    // workingFolder is the folder it starts in.
    bool start(const std::string& commandLine, const std::string& workingFolder) {
        end();
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        std::string line = commandLine;
        if (!::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              workingFolder.c_str(), &startup, &started)) {
            return false;
        }
        process_.reset(started.hProcess);
        const platform::win32::UniqueHandle thread(started.hThread);
        processId_ = started.dwProcessId;
        return true;
    }

    // Waits at most timeoutMs for the program to end; true when it did.
    bool waitForEnd(DWORD timeoutMs) const {
        return process_ && ::WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
    }
    DWORD exitCode() const {
        DWORD code = STILL_ACTIVE;
        if (process_) {
            ::GetExitCodeProcess(process_.get(), &code);
        }
        return code;
    }

    // The program's visible layered window, polled every 50 ms for at most timeoutMs.
    HWND waitForOverlay(DWORD timeoutMs) const {
        const DWORD started = ::GetTickCount();
        do {
            if (const HWND overlay = visibleWindow(true)) {
                return overlay;
            }
            if (waitForEnd(50)) {
                return nullptr;
            }
        } while (::GetTickCount() - started < timeoutMs);
        return nullptr;
    }
    // Any visible window of the program (layered or not).
    bool showsAWindow() const { return visibleWindow(false) != nullptr; }
    // The process's identifier, 0 before it started.
    DWORD id() const { return processId_; }

    void end() {
        if (process_ && !waitForEnd(0)) {
            ::TerminateProcess(process_.get(), 99);
            waitForEnd(5000);
        }
        process_.reset();
    }

  private:
    HWND visibleWindow(bool layeredOnly) const {
        if (!process_) {
            return nullptr;
        }
        for (const HWND window : visibleWindowsOf(processId_)) {
            if (!layeredOnly || (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) {
                return window;
            }
        }
        return nullptr;
    }

    platform::win32::UniqueHandle process_;
    DWORD processId_ = 0;
};

}  // namespace guide::app::test
