#include <algorithm>

#include "platform/os/posix/services.h"

namespace guide::platform::posix {

std::string toWindowsPath(const std::string& posixPath) {
    std::string path = posixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace guide::platform::posix
