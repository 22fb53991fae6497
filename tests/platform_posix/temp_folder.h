// A fresh folder under the system's temporary folder, removed with its content afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/posix/posix_services.h"

namespace guide::test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "guide-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A name inside the folder in the Windows form the core keeps.
    std::string windowsName(const std::string& relative) const {
        return platform::posix::toWindowsPath(path_.string()) + "\\" + relative;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace guide::test
