// DesktopNav.exe installed in a folder of its own with the guide shipped beside it, started as a
// user starts it and watched from outside: its process, its overlay window, its history file.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/temp_folder.h"

namespace guide::app::test {

class InstalledProgram {
  public:
    // Copies the program and the Guide folder of the build's bin folder.
    InstalledProgram() {
        const std::filesystem::path from = buildFolder();
        const std::filesystem::path to = folder_.path();
        std::error_code failed;
        std::filesystem::copy_file(from / "DesktopNav.exe", to / "DesktopNav.exe", failed);
        if (!failed) {
            std::filesystem::copy(from / "Guide", to / "Guide",
                                  std::filesystem::copy_options::recursive, failed);
        }
        installed_ = !failed;
    }
    ~InstalledProgram() { end(); }
    InstalledProgram(const InstalledProgram&) = delete;
    InstalledProgram& operator=(const InstalledProgram&) = delete;

    bool installed() const { return installed_; }
    // The program's folder, ending with a backslash.
    const std::string& folder() const { return folder_.path(); }
    std::string historyFile() const { return folder() + "Guide\\DesktopIco.His"; }

    bool start() {
        end();
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        const std::string exe = folder() + "DesktopNav.exe";
        std::string commandLine = "\"" + exe + "\"";
        if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder().c_str(), &startup, &started)) {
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

    // The history's value for a step ID in the guide's section, empty when there is none.
    std::string historyValue(const std::string& stepId) const {
        char value[16] = {};
        ::GetPrivateProfileStringA("DesktopIco", stepId.c_str(), "", value, sizeof value,
                                   historyFile().c_str());
        return value;
    }

    void end() {
        if (process_ && !waitForEnd(0)) {
            ::TerminateProcess(process_.get(), 99);
            waitForEnd(5000);
        }
        process_.reset();
    }

  private:
    struct Search {
        DWORD process;
        bool layeredOnly;
        HWND found;
    };
    static BOOL CALLBACK match(HWND window, LPARAM context) {
        auto& search = *reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        const bool layered = (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
        if (owner == search.process && ::IsWindowVisible(window) &&
            (layered || !search.layeredOnly)) {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    }
    HWND visibleWindow(bool layeredOnly) const {
        Search search{processId_, layeredOnly, nullptr};
        if (process_) {
            ::EnumWindows(match, reinterpret_cast<LPARAM>(&search));
        }
        return search.found;
    }
    static std::filesystem::path buildFolder() {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        return std::filesystem::path(path).parent_path();
    }

    platform::win32::test::TempFolder folder_;
    bool installed_ = false;
    platform::win32::UniqueHandle process_;
    DWORD processId_ = 0;
};

}  // namespace guide::app::test
