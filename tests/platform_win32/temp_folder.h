// A fresh folder under the Windows temporary folder, removed afterwards with all that is in it.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace guide::platform::win32::test {

class TempFolder {
  public:
    explicit TempFolder(const char* prefix = "guide-test-") {
        char base[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        path_ = std::string(base) + prefix + std::to_string(::GetCurrentProcessId()) + "-" +
                std::to_string(++counter) + "\\";
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder() { removeTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's full name, ending with a backslash.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    // The names in the folder, sorted, so a test sees any file left beside a target.
    std::vector<std::string> entries() const { return entriesOf(path_); }

  private:
    static std::vector<std::string> entriesOf(const std::string& folder,
                                              std::vector<bool>* isFolder = nullptr) {
        std::vector<std::pair<std::string, bool>> found;
        WIN32_FIND_DATAA data{};
        HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &data);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = data.cFileName;
                if (name != "." && name != "..") {
                    found.emplace_back(name,
                                       (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
                }
            } while (::FindNextFileA(search, &data));
            ::FindClose(search);
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> names;
        for (const auto& [name, folderFlag] : found) {
            names.push_back(name);
            if (isFolder)
                isFolder->push_back(folderFlag);
        }
        return names;
    }

    static void removeTree(const std::string& folder) {
        std::vector<bool> isFolder;
        const std::vector<std::string> names = entriesOf(folder, &isFolder);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (isFolder[i]) {
                removeTree(folder + names[i] + "\\");
            } else {
                ::DeleteFileA((folder + names[i]).c_str());
            }
        }
        ::RemoveDirectoryA(folder.c_str());
    }

    std::string path_;
};

}  // namespace guide::platform::win32::test
