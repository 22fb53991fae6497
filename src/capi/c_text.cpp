#include "capi/c_text.h"

#include <cstring>
#include <limits>

#include "platform/codepage.h"

namespace guide::capi {

namespace {

bool isUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t fittingLength(std::string_view text, std::size_t room) {
    if (text.size() <= room) {
        return text.size();
    }
    const platform::codepage::CodePage codePage = platform::codepage::internalCodePage();
    if (codePage == platform::codepage::kUtf8) {
        std::size_t end = room;
        while (end > 0 && isUtf8Continuation(static_cast<unsigned char>(text[end]))) {
            --end;
        }
        return end;
    }
    // Walk whole characters: a lead byte takes its trail byte with it.
    std::size_t end = 0;
    while (end < room) {
        const bool lead =
            platform::codepage::isLeadByte(codePage, static_cast<unsigned char>(text[end]));
        const std::size_t width = lead ? 2 : 1;
        if (end + width > room) {
            break;
        }
        end += width;
    }
    return end;
}

std::int32_t copyOut(std::string_view text, char* buffer, std::int32_t size) {
    if (buffer != nullptr && size > 0) {
        const std::size_t length = fittingLength(text, static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, text.data(), length);
        buffer[length] = '\0';
    }
    constexpr auto kMost = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(text.size() < kMost ? text.size() : kMost);
}

}  // namespace guide::capi
