// Reading a whole file on Windows, for the file service and the picture loader alike.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace guide::platform::win32 {

// The whole content of an opened file that is a regular file on a disk of at most
// kMaxWholeFileBytes, or nothing: a pipe, a device or a larger file is never read.
std::optional<std::string> readWholeFile(HANDLE file);

}  // namespace guide::platform::win32
