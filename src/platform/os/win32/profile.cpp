// Profile files on Windows: the system's own profile functions (GetPrivateProfileString,
// WritePrivateProfileString, WritePrivateProfileSection). Name lists are read through a buffer that
// grows until every name fits. A relative file name is made full first: the profile functions
// would otherwise look for it in the Windows folder instead of the current one.
#include "platform/profile.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "platform/os/win32/services.h"
#include "platform/shared/ini_document.h"

namespace guide::platform {

namespace win32 {

class Win32ProfileFiles final : public IProfileFiles {
  public:
    bool writeString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) override;
    void forEachKeyName(const std::string& file, const std::string& section,
                        const NameVisitor& visit) const override;
    bool writeSection(const std::string& file, const std::string& section,
                      const Entries& entries) override;
};

namespace {

std::string fullPath(const std::string& file) {
    DWORD size = MAX_PATH;
    for (;;) {
        std::string buffer(size, '\0');
        const DWORD n = GetFullPathNameA(file.c_str(), size, buffer.data(), nullptr);
        if (n == 0) {
            return file;
        }
        if (n < size) {
            buffer.resize(n);
            return buffer;
        }
        size = n + 1;
    }
}

// Calls a profile function that fills a buffer and reports truncation by answering
// size - truncationMargin; doubles the buffer until the whole answer fits.
std::string readGrowing(const std::function<DWORD(char*, DWORD)>& read, DWORD truncationMargin) {
    DWORD size = 16384;
    for (;;) {
        std::string buffer(size, '\0');
        const DWORD n = read(buffer.data(), size);
        if (n + truncationMargin < size || size >= (1u << 30)) {
            buffer.resize(std::min(n, size));
            return buffer;
        }
        size *= 2;
    }
}

// Calls visit for every name of a list of names, each ended by a zero byte, where they lie.
void forEachName(std::string_view list, const IProfileFiles::NameVisitor& visit) {
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find('\0', start), list.size());
        if (end > start) {
            visit(list.substr(start, end - start));
        }
        start = end + 1;
    }
}

// The key names of the section as the system hands them: one buffer, at most the file's size.
std::string keyNameList(const std::string& file, const std::string& section) {
    const std::string path = fullPath(file);
    return readGrowing(
        [&](char* buffer, DWORD size) {
            return GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size,
                                            path.c_str());
        },
        2);
}

}  // namespace

bool Win32ProfileFiles::writeString(const std::string& file, const std::string& section,
                                    const std::string& key, const std::string& value) {
    if (!ini::isWritableSection(section) || !ini::isWritableKey(key) ||
        !ini::isWritableValue(value)) {
        return false;
    }
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                      fullPath(file).c_str()) != 0;
}

void Win32ProfileFiles::forEachKeyName(const std::string& file, const std::string& section,
                                       const NameVisitor& visit) const {
    forEachName(keyNameList(file, section), visit);
}

bool Win32ProfileFiles::writeSection(const std::string& file, const std::string& section,
                                     const Entries& entries) {
    if (!ini::isWritableSection(section)) {
        return false;
    }
    std::string block;
    for (const auto& [key, value] : entries) {
        if (!ini::isWritableKey(key) || !ini::isWritableValue(value)) {
            return false;
        }
        block += key + "=" + value;
        block.push_back('\0');
    }
    block.push_back('\0');
    return WritePrivateProfileSectionA(section.c_str(), block.c_str(), fullPath(file).c_str()) != 0;
}

std::unique_ptr<IProfileFiles> createProfileFiles() {
    return std::make_unique<Win32ProfileFiles>();
}

}  // namespace win32

}  // namespace guide::platform
