#include "platform/os/win32/gb18030.h"

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace guide::platform::codepage::gb18030 {
namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kFourByte = 0x80000000;
// The linear index of the four-byte code 90 30 81 30, which stands for U+10000.
constexpr std::uint32_t kSupplementaryBase = 189000;

struct Tables {
    std::vector<char16_t> pairs;          // lead << 8 | trail -> unit; 0: none
    std::vector<char16_t> fourByteBmp;    // linear index -> unit
    std::vector<std::uint32_t> encoding;  // unit -> two-byte code, or kFourByte | index
};

Tables build() {
    Tables tables;
    tables.pairs.assign(65536, 0);
    tables.encoding.assign(65536, kNone);
    for (std::uint32_t unit = 0; unit < 0x80; ++unit) {
        tables.encoding[unit] = unit;
    }
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            wchar_t wide = 0;
            if (MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, pair, 2, &wide, 1) != 1) {
                continue;
            }
            const std::uint32_t code = static_cast<std::uint32_t>(lead << 8 | trail);
            tables.pairs[code] = static_cast<char16_t>(wide);
            if (tables.encoding[wide] == kNone) {
                tables.encoding[wide] = code;
            }
        }
    }
    for (std::uint32_t unit = 0x80; unit < 0x10000; ++unit) {
        if ((unit >= 0xD800 && unit < 0xE000) || tables.encoding[unit] != kNone) {
            continue;
        }
        tables.encoding[unit] = kFourByte | static_cast<std::uint32_t>(tables.fourByteBmp.size());
        tables.fourByteBmp.push_back(static_cast<char16_t>(unit));
    }
    return tables;
}

const Tables& tables() {
    static std::once_flag once;
    static Tables made;
    std::call_once(once, [] { made = build(); });
    return made;
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

void appendFourByte(std::string& out, std::uint32_t index) {
    const char b4 = static_cast<char>(0x30 + index % 10);
    index /= 10;
    const char b3 = static_cast<char>(0x81 + index % 126);
    index /= 126;
    const char b2 = static_cast<char>(0x30 + index % 10);
    const char b1 = static_cast<char>(0x81 + index / 10);
    out += {b1, b2, b3, b4};
}

}  // namespace

std::u16string toUtf16(std::string_view bytes) {
    const Tables& t = tables();
    std::u16string out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        if (inRange(lead, 0x81, 0xFE) && i + 3 < size && inRange(p[i + 1], 0x30, 0x39) &&
            inRange(p[i + 2], 0x81, 0xFE) && inRange(p[i + 3], 0x30, 0x39)) {
            const std::uint32_t index =
                (((lead - 0x81u) * 10 + (p[i + 1] - 0x30u)) * 126 + (p[i + 2] - 0x81u)) * 10 +
                (p[i + 3] - 0x30u);
            if (index < t.fourByteBmp.size()) {
                out.push_back(t.fourByteBmp[index]);
            } else if (index >= kSupplementaryBase && index < kSupplementaryBase + 0x100000) {
                const std::uint32_t code = index - kSupplementaryBase;
                out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
            } else {
                out.push_back(u'\uFFFD');
            }
            i += 4;
            continue;
        }
        const char16_t unit =
            inRange(lead, 0x81, 0xFE) && i + 1 < size ? t.pairs[lead << 8 | p[i + 1]] : 0;
        if (unit != 0) {
            out.push_back(unit);
            i += 2;
        } else {
            out.push_back(u'\uFFFD');
            ++i;
        }
    }
    return out;
}

std::string fromUtf16(std::u16string_view text) {
    const Tables& t = tables();
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            const std::uint32_t code = ((unit - 0xD800u) << 10) + (text[++i] - 0xDC00u);
            appendFourByte(out, kSupplementaryBase + code);
            continue;
        }
        const std::uint32_t code = t.encoding[unit];
        if (code == kNone) {
            out.push_back('?');
        } else if (code & kFourByte) {
            appendFourByte(out, code & ~kFourByte);
        } else if (code > 0xFF) {
            out.push_back(static_cast<char>(code >> 8));
            out.push_back(static_cast<char>(code & 0xFF));
        } else {
            out.push_back(static_cast<char>(code));
        }
    }
    return out;
}

}  // namespace guide::platform::codepage::gb18030
