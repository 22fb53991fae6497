// Files and folders on POSIX, with names in Windows form mapped on the way in.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"
#include "platform/replacing_file.h"

namespace guide::platform::posix {

namespace {

bool isKind(const std::string& path, mode_t kind) {
    struct stat info {};
    return ::stat(toNativePath(path).c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

class Files final : public IFiles {
  public:
    bool fileExists(const std::string& path) const override { return isKind(path, S_IFREG); }
    bool directoryExists(const std::string& path) const override { return isKind(path, S_IFDIR); }

    std::optional<std::string> readFile(const std::string& path) const override {
        return readWholeFile(toNativePath(path));
    }

    bool writeFile(const std::string& path, const std::string& content) override {
        return replaceFile(toNativePath(path), content);
    }

    bool removeFile(const std::string& path) override {
        return !directoryExists(path) && ::unlink(toNativePath(path).c_str()) == 0;
    }

    bool createDirectory(const std::string& path) override {
        return ::mkdir(toNativePath(path).c_str(), 0777) == 0 || directoryExists(path);
    }

    // The XDG data folder ($XDG_DATA_HOME, else ~/.local/share), made when it is missing.
    std::string localAppDataFolder() const override {
        const char* data = std::getenv("XDG_DATA_HOME");
        std::string folder;
        if (data && data[0] == '/') {
            folder = data;
        } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
            folder = std::string(home) + "/.local/share";
        } else {
            return "";
        }
        std::error_code failed;
        std::filesystem::create_directories(folder, failed);
        if (!isKind(folder, S_IFDIR)) {
            return "";
        }
        return toWindowsPath(folder) + "\\";
    }

    // "/" or "\" (which becomes "/") starts at the root.
    bool isAbsolutePath(const std::string& path) const override {
        return IFiles::isAbsolutePath(path) ||
               (!path.empty() && (path[0] == '/' || path[0] == '\\'));
    }
};

}  // namespace

std::unique_ptr<IFiles> createFiles() {
    return std::make_unique<Files>();
}

}  // namespace guide::platform::posix
