// What the atomic write is on every system, over the system's ReplacingFile.
#include "platform/replacing_file.h"

namespace guide::platform {

bool replaceFile(const std::string& nativePath, std::string_view content) {
    ReplacingFile file(nativePath);
    return file.opened() && file.write(content) && file.commit();
}

}  // namespace guide::platform
