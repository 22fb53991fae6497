// Files and folders. Names are in Windows form (backslashes, drive letters) as the core keeps
// them; the posix backend maps them when it touches the file system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace guide::platform {

// Guides, histories and pictures are far smaller; a file beyond this is not one of them and is
// never read, nor is anything that is no regular file on a disk (a pipe, a device, a folder).
constexpr std::size_t kMaxWholeFileBytes = std::size_t(64) << 20;

class IFiles {
  public:
    virtual ~IFiles() = default;
    virtual bool fileExists(const std::string& path) const = 0;
    virtual bool directoryExists(const std::string& path) const = 0;
    // The whole content, or nothing when the file cannot be read, is no regular file or is larger
    // than kMaxWholeFileBytes.
    virtual std::optional<std::string> readFile(const std::string& path) const = 0;
    // Writes beside the file and renames, so a failed write never leaves half a file in place.
    virtual bool writeFile(const std::string& path, const std::string& content) = 0;
    virtual bool removeFile(const std::string& path) = 0;
    virtual bool createDirectory(const std::string& path) = 0;
    // The user's own folder for programs' local data (on Windows %LOCALAPPDATA%), which the user
    // can write wherever a program lives; it ends with a backslash and exists. Empty when the
    // system names none.
    virtual std::string localAppDataFolder() const = 0;
    // A name that no directory is put in front of: one with a drive ("C:\..."), and for a file
    // system with a root of its own also a name that starts there.
    virtual bool isAbsolutePath(const std::string& path) const {
        return path.size() >= 2 && path[1] == ':';
    }
};

}  // namespace guide::platform
