// Files and folders on the Windows API, with the atomic write: the new content goes to a file
// beside the target, which then replaces the target in one rename.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/internal.h"
#include "platform/win32/whole_file.h"

namespace guide::platform::win32 {

namespace {

bool writeAll(HANDLE file, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return ::FlushFileBuffers(file) != 0;
}

// A name beside the target that no other writer of this process or another one uses at once.
std::string temporaryBeside(const std::string& path) {
    static unsigned counter = 0;
    return path + ".~" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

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
        const std::string temporary = temporaryBeside(path);
        {
            UniqueHandle file =
                adoptHandle(::CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file) {
                return false;
            }
            if (!writeAll(file.get(), content)) {
                file.reset();
                ::DeleteFileA(temporary.c_str());
                return false;
            }
        }
        if (!::MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ::DeleteFileA(temporary.c_str());
            return false;
        }
        return true;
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
