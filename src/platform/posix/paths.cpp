#include <algorithm>

#include "platform/posix/posix_services.h"

namespace guide::platform::posix {

std::string toPosixPath(const std::string& windowsPath) {
    std::string path = windowsPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string toWindowsPath(const std::string& posixPath) {
    std::string path = posixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace guide::platform::posix
