// What a profile file on disk holds, read back as its system reads it: Windows' own profile
// functions in the Windows builds, the INI model of our Linux store there. The product only
// writes histories and walks their key names; a test reads values, key and section names here.
// The file is named in Windows form, as the engine names it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#include <iterator>

#include "platform/os/posix/native_path.h"
#include "platform/shared/ini_profile_files.h"
#endif

namespace guide::test {

#ifdef _WIN32
class ProfileContents {
  public:
    explicit ProfileContents(std::string file) : file_(fullPath(file)) {}
    std::optional<std::string> value(const std::string& section, const std::string& key) const {
        // No value holds this byte: the profile functions hand back the default unchanged.
        const std::string missing = "\x01";
        const std::string found = read([&](char* buffer, DWORD size) {
            return ::GetPrivateProfileStringA(section.c_str(), key.c_str(), missing.c_str(), buffer,
                                              size, file_.c_str());
        });
        return found == missing ? std::nullopt : std::optional<std::string>(found);
    }
    std::vector<std::string> keyNames(const std::string& section) const {
        return split(read([&](char* buffer, DWORD size) {
            return ::GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer, size,
                                              file_.c_str());
        }));
    }
    std::vector<std::string> sectionNames() const {
        return split(read([&](char* buffer, DWORD size) {
            return ::GetPrivateProfileSectionNamesA(buffer, size, file_.c_str());
        }));
    }

  private:
    static std::string fullPath(const std::string& file) {
        char buffer[MAX_PATH * 4] = {};
        const DWORD n = ::GetFullPathNameA(file.c_str(), sizeof buffer, buffer, nullptr);
        return n > 0 && n < sizeof buffer ? std::string(buffer, n) : file;
    }
    // A buffer far larger than any file of a test, so nothing is cut off.
    template <class Read>
    static std::string read(Read fill) {
        std::string buffer(std::size_t(1) << 22, '\0');
        buffer.resize(fill(buffer.data(), static_cast<DWORD>(buffer.size())));
        return buffer;
    }
    static std::vector<std::string> split(const std::string& list) {
        std::vector<std::string> names;
        for (std::size_t start = 0; start < list.size();) {
            const std::size_t end = std::min(list.find('\0', start), list.size());
            if (end > start) {
                names.push_back(list.substr(start, end - start));
            }
            start = end + 1;
        }
        return names;
    }
    std::string file_;
};
#else
class ProfileContents {
  public:
    explicit ProfileContents(const std::string& file) : doc_(parse(file)) {}
    std::optional<std::string> value(const std::string& section, const std::string& key) const {
        return doc_.value(section, key);
    }
    std::vector<std::string> keyNames(const std::string& section) const {
        return doc_.keyNames(section);
    }
    std::vector<std::string> sectionNames() const { return doc_.sectionNames(); }

  private:
    static platform::ini::IniDocument parse(const std::string& file) {
        std::ifstream in(platform::posix::toNativePath(file), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        return platform::ini::IniDocument::parse(text, platform::ini::IniProfileFiles::leadBytes());
    }
    platform::ini::IniDocument doc_;
};
#endif

}  // namespace guide::test
