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

// Writes a temporary file beside the target, flushes it to the disk and renames it over the
// target, so that a crash or a full disk leaves either the old or the new content, never a part.
// A target that is a link stays one, and the file it leads to gets the content; the replaced file
// keeps its permissions. An existing target that is no regular file (a device, a pipe) is written
// to in place, never replaced.
bool replaceFileAtomically(const std::string& nativePath, std::string_view content);

}  // namespace guide::platform::posix
