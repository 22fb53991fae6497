// The services of a system that need no desktop (files, the system) as the contract meets them:
// the simulated ones everywhere, and the real ones of the system the tests run on (Windows' own
// functions under Wine, the Linux services natively). A case written against these few calls runs
// on both; add cases with TYPED_TEST(<Suite>, Name) over ServiceBackends.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sim/backend.h"
#include "platform/system.h"
#include "support/scratch_folder.h"
#ifdef _WIN32
#include "platform/os/win32/services.h"
#else
#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"
#endif

namespace guide::platform::contract {

class SimServices {
  public:
    static constexpr const char* kName = "Sim";
    SimServices() { sim_.simFiles().addDirectory(kFolder); }
    IFiles& files() { return sim_.files(); }
    ISystem& system() { return sim_.system(); }
    std::uint64_t elapsed() const { return sim_.now(); }

    // A folder of the case's own, in Windows form ending with a backslash.
    std::string folder() const { return kFolder; }
    // Makes a folder, as a user or an installer would.
    void makeFolder(const std::string& name) { sim_.simFiles().addDirectory(name); }
    // The names of the files in the case's folder, sorted: a file left beside a target shows.
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const std::string& name : sim_.simFiles().fileNames()) {
            if (name.rfind(kFolder, 0) == 0) {
                names.push_back(name.substr(std::string(kFolder).size()));
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    static constexpr const char* kFolder = "C:\\Contract\\";
    sim::SimPlatform sim_;
};

// The services of the system built for, on a scratch folder of the real file system.
class NativeServices {
  public:
#ifdef _WIN32
    static constexpr const char* kName = "Win32";
#else
    static constexpr const char* kName = "Posix";
#endif
    IFiles& files() {
        return *files_;
    }
    ISystem& system() {
        return *system_;
    }
    std::uint64_t elapsed() const {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started_)
                                 .count());
    }

    std::string folder() const {
        return folder_;
    }
    void makeFolder(const std::string& name) {
        std::filesystem::create_directory(nativeName(name));
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
            if (entry.is_regular_file()) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
#ifdef _WIN32
    static std::string nativeName(const std::string& name) {
        return name;
    }
    std::unique_ptr<IFiles> files_ = win32::createFiles();
    std::unique_ptr<ISystem> system_ = win32::createSystem();
    test::ScratchFolder scratch_;
    std::string folder_ = scratch_.path().string() + "\\";
#else
    static std::string nativeName(const std::string& name) {
        return posix::toNativePath(name);
    }
    std::unique_ptr<IFiles> files_ = posix::createFiles();
    std::unique_ptr<ISystem> system_ = posix::createSystem();
    test::ScratchFolder scratch_;
    std::string folder_ = posix::toWindowsPath(scratch_.path().string()) + "\\";
#endif
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

using ServiceBackends = ::testing::Types<SimServices, NativeServices>;

}  // namespace guide::platform::contract
