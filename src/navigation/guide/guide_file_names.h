// File names of a guide file, kept in the Windows form the guide writes them in and joined as
// written: a directory and a name are put together without a separator.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace guide::navigation {

// Where a file named in a guide is looked for: in the directory, as written, then below the
// program's folder; when none exists the fallback (the value before reading) stays. Which names
// are absolute is the file service's answer.
std::string resolveGuideFile(const platform::IFiles& files, const std::string& directory,
                             const std::string& name, const std::string& appDir,
                             const std::string& fallback);

// The folder of a file name, with its final separator; empty when the name has none.
std::string folderOf(const std::string& path);
// The name after the folder: all of it when it has none.
std::string fileNameOf(const std::string& path);

// The high-density picture a guide may ship beside each of its pictures: "Name@2x.png" beside
// "Name.png" (the suffix before the extension), two of its pixels to a pixel at 96 DPI, which the
// overlay takes from 200 % display scaling on.
std::string highDensityName(const std::string& path);

// Where histories go that cannot be written beside their guide, below the user's local
// application data folder.
constexpr const char* kHistoryFallbackFolder = "Vorn Guide";

// The history file of a guide file: its name up to the last "." anywhere in it, then ".His".
std::string historyFileFor(const std::string& guideFile);

}  // namespace guide::navigation
