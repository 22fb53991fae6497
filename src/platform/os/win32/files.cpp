// Files and folders on the Windows API, with the atomic write of platform/replacing_file.h.
#include <windows.h>

#include <shlobj.h>

#include <string>

#include "platform/os/win32/handles.h"
#include "platform/os/win32/services.h"
#include "platform/os/win32/whole_file.h"
#include "platform/replacing_file.h"

namespace guide::platform::win32 {

namespace {

std::string withBackslash(std::string folder) {
    if (folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

class Files final : public IFiles {
  public:
    bool fileExists(const std::string& path) const override {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool directoryExists(const std::string& path) const override {
        const DWORD attributes = ::GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    std::optional<std::string> readFile(const std::string& path) const override {
        UniqueHandle file = adoptHandle(
            ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return readWholeFile(file.get());
    }

    bool writeFile(const std::string& path, const std::string& content) override {
        return replaceFile(path, content);
    }

    bool removeFile(const std::string& path) override { return ::DeleteFileA(path.c_str()) != 0; }

    bool createDirectory(const std::string& path) override {
        return ::CreateDirectoryA(path.c_str(), nullptr) != 0 || directoryExists(path);
    }

    std::string localAppDataFolder() const override {
        char path[MAX_PATH] = {};
        if (::SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                               SHGFP_TYPE_CURRENT, path) != S_OK ||
            path[0] == '\0') {
            return "";
        }
        return withBackslash(path);
    }
};

}  // namespace

std::unique_ptr<IFiles> createFiles() {
    return std::make_unique<Files>();
}

}  // namespace guide::platform::win32
