#include <algorithm>
#include <cctype>

#include "platform/sim/backend.h"

namespace guide::platform::sim {

namespace {

bool isAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') ||
           (path.size() >= 2 && path[0] == '\\' && path[1] == '\\');
}

// Windows names: either slash, letter case ignored, no trailing separator, "." and ".." folded.
std::string normalise(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (part == "..") {
            if (parts.size() > 1) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (char c : path) {
        if (c == '\\') {
            flush();
        } else {
            part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    flush();
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        joined += (i ? "\\" : "") + parts[i];
    }
    return joined;
}

// A name that ends in a separator names a folder, never a file (as Windows has it).
bool namesNoFile(const std::string& path) {
    return path.empty() || path.back() == '\\' || path.back() == '/';
}

}  // namespace

SimFiles::SimFiles(SimDesktop& desktop) : desktop_(desktop) {
    addDirectory(current_);
    addDirectory(localAppData_);
}

std::string SimFiles::localAppDataFolder() const {
    return localAppData_;
}

void SimFiles::setLocalAppDataFolder(std::string folder) {
    localAppData_ = std::move(folder);
    if (!localAppData_.empty()) {
        addDirectory(localAppData_);
    }
}

std::string SimFiles::key(const std::string& path) const {
    return normalise(isAbsolute(path) ? path : current_ + path);
}

std::string SimFiles::parentKey(const std::string& fileKey) const {
    const auto slash = fileKey.rfind('\\');
    return slash == std::string::npos ? std::string() : fileKey.substr(0, slash);
}

bool SimFiles::fileExists(const std::string& path) const {
    desktop_.calls.record("files.fileExists", {}, path);
    return !namesNoFile(path) && files_.count(key(path)) > 0;
}

bool SimFiles::directoryExists(const std::string& path) const {
    desktop_.calls.record("files.directoryExists", {}, path);
    return !path.empty() && directories_.count(key(path)) > 0;
}

std::optional<std::string> SimFiles::readFile(const std::string& path) const {
    desktop_.calls.record("files.readFile", {}, path);
    auto found = files_.find(key(path));
    if (namesNoFile(path) || found == files_.end()) {
        return std::nullopt;
    }
    return found->second.content;
}

bool SimFiles::writeFile(const std::string& path, const std::string& content) {
    desktop_.calls.record("files.writeFile", {static_cast<std::int64_t>(content.size())}, path);
    const std::string fileKey = key(path);
    if (namesNoFile(path) || directories_.count(fileKey) ||
        !directories_.count(parentKey(fileKey))) {
        return false;
    }
    auto& file = files_[fileKey];
    if (file.name.empty()) {
        file.name = isAbsolute(path) ? path : current_ + path;
    }
    file.content = content;
    return true;
}

bool SimFiles::removeFile(const std::string& path) {
    desktop_.calls.record("files.removeFile", {}, path);
    return !namesNoFile(path) && files_.erase(key(path)) > 0;
}

bool SimFiles::createDirectory(const std::string& path) {
    desktop_.calls.record("files.createDirectory", {}, path);
    const std::string dirKey = key(path);
    if (path.empty() || files_.count(dirKey) || !directories_.count(parentKey(dirKey))) {
        return false;
    }
    // A folder that is there already is what the caller asked for, as on Windows.
    directories_.insert(dirKey);
    return true;
}

void SimFiles::addDirectory(const std::string& path) {
    std::string dirKey = key(path);
    while (!dirKey.empty()) {
        directories_.insert(dirKey);
        dirKey = parentKey(dirKey);
    }
}

void SimFiles::addFile(const std::string& path, const std::string& content) {
    const std::string fileKey = key(path);
    addDirectory(parentKey(fileKey));
    files_[fileKey] = File{isAbsolute(path) ? path : current_ + path, content};
}

std::vector<std::string> SimFiles::fileNames() const {
    std::vector<std::string> names;
    for (const auto& [fileKey, file] : files_) {
        names.push_back(file.name);
    }
    return names;
}

}  // namespace guide::platform::sim
