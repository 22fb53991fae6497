// A scratch folder as Windows names it (full name ending with a backslash), with a listing.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace guide::platform::win32::test {

class TempFolder {
  public:
    // The folder's full name, ending with a backslash.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    // The names in the folder, sorted, so a test sees any file left beside a target.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    guide::test::ScratchFolder scratch_;
    std::string path_ = scratch_.path().string() + "\\";
};

}  // namespace guide::platform::win32::test
