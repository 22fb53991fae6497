#include "platform/os/win32/whole_file.h"

#include <algorithm>

#include "platform/files.h"

namespace guide::platform::win32 {

std::optional<std::string> readWholeFile(HANDLE file) {
    LARGE_INTEGER size{};
    if (file == nullptr || file == INVALID_HANDLE_VALUE || ::GetFileType(file) != FILE_TYPE_DISK ||
        !::GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > kMaxWholeFileBytes) {
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(content.size() - done);
        if (!::ReadFile(file, content.data() + done, chunk, &read, nullptr)) {
            return std::nullopt;
        }
        if (read == 0) {
            // The file shrank while we read it: what is there is the content.
            content.resize(done);
            break;
        }
        done += read;
    }
    return content;
}

}  // namespace guide::platform::win32
