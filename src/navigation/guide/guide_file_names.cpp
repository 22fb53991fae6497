#include "navigation/guide/guide_file_names.h"

namespace guide::navigation {

std::string resolveGuideFile(const platform::IFiles& files, const std::string& directory,
                             const std::string& name, const std::string& appDir,
                             const std::string& fallback) {
    const std::string inDirectory = directory + name;
    const std::string inAppDir = appDir + name;
    std::string result = files.fileExists(inDirectory) ? inDirectory : name;
    if (!files.fileExists(result)) {
        result = files.fileExists(inAppDir) ? inAppDir : fallback;
    }
    // A relative name that happens to exist in the current folder still prefers the program's.
    if (files.fileExists(result) && !files.isAbsolutePath(result) && files.fileExists(inAppDir)) {
        result = inAppDir;
    }
    return result;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path) {
    return path.substr(folderOf(path).size());
}

std::string highDensityName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const bool extension = dot != std::string::npos && dot >= folderOf(path).size();
    return extension ? path.substr(0, dot) + "@2x" + path.substr(dot) : path + "@2x";
}

std::string historyFileFor(const std::string& guideFile) {
    const std::size_t dot = guideFile.rfind('.');
    return (dot == std::string::npos ? std::string() : guideFile.substr(0, dot)) + ".His";
}

}  // namespace guide::navigation
