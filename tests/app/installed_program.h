// DesktopNav.exe installed in a folder of its own with the guide shipped beside it, started as a
// user starts it and watched from outside: its process, its overlay window, its history file.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/win32/temp_folder.h"
#include "program_process.h"
#include "support/program_folder.h"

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

    bool start() { return process_.start("\"" + folder() + "DesktopNav.exe\"", folder()); }
    bool waitForEnd(DWORD timeoutMs) const { return process_.waitForEnd(timeoutMs); }
    DWORD exitCode() const { return process_.exitCode(); }
    HWND waitForOverlay(DWORD timeoutMs) const { return process_.waitForOverlay(timeoutMs); }
    bool showsAWindow() const { return process_.showsAWindow(); }

    // The history's value for a step ID in the guide's section, empty when there is none.
    std::string historyValue(const std::string& stepId) const {
        char value[16] = {};
        ::GetPrivateProfileStringA("DesktopIco", stepId.c_str(), "", value, sizeof value,
                                   historyFile().c_str());
        return value;
    }

    void end() { process_.end(); }

  private:
    static std::filesystem::path buildFolder() {
        return std::filesystem::path(guide::test::programFolder()).parent_path();
    }

    platform::win32::test::TempFolder folder_;
    bool installed_ = false;
    ProgramProcess process_;
};

}  // namespace guide::app::test
