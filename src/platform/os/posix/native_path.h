// Windows file names as the core keeps them, turned into Linux ones where the file system is met.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace guide::platform::posix {

// A backslash becomes a slash; everything else is kept.
std::string toNativePath(std::string_view windowsName);

using platform::kMaxWholeFileBytes;

// The whole content of a regular file of at most kMaxWholeFileBytes, or nothing when it cannot
// be read; a pipe, a device or a folder is never read (nor waited on).
std::optional<std::string> readWholeFile(const std::string& nativePath);

}  // namespace guide::platform::posix
