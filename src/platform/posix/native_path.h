// Windows file names as the core keeps them, turned into Linux ones where the file system is met.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace guide::platform::posix {

// A backslash becomes a slash; everything else is kept.
std::string toNativePath(std::string_view windowsName);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& nativePath);

// Writes a temporary file beside the target, flushes it to the disk and renames it over the
// target, so that a crash or a full disk leaves either the old or the new content, never a part.
bool replaceFileAtomically(const std::string& nativePath, std::string_view content);

}  // namespace guide::platform::posix
