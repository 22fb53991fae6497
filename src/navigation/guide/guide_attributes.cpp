#include "navigation/guide/guide_attributes.h"

#include <limits>

namespace guide::navigation {
namespace {

using text::isBlank;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The digits after the sign and prefix, up to the given limit of the magnitude; none when a
// character is no digit of the base or the number grows past the limit.
std::optional<std::uint64_t> magnitude(std::string_view digits, int base, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0 || d >= base) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace

std::string expandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int32_t>::max();
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : kMaxPositive + (negative ? 1 : 0);
    const auto value = magnitude(text, base, limit);
    if (!value) {
        return std::nullopt;
    }
    // Hexadecimal text gives the 32-bit pattern; a sign then negates that signed value.
    const auto bits = static_cast<std::uint32_t>(*value);
    const std::uint32_t result = negative ? 0u - bits : bits;
    return static_cast<std::int32_t>(result);
}

bool readStringAttr(std::string_view raw, std::string& target) {
    const std::string_view text = trimBlanks(raw);
    if (text.empty()) {
        return false;
    }
    target = expandLineBreaks(text);
    return true;
}

namespace {

// False when the attribute is blank; a number that does not parse leaves the target as it was,
// one that does is stored as the attribute's kind wants it.
template <class Store>
bool readNumberAttr(std::string_view raw, Store store) {
    const std::string_view text = trimBlanks(raw);
    if (text.empty()) {
        return false;
    }
    if (const auto value = parseInteger(text)) {
        store(*value);
    }
    return true;
}

}  // namespace

bool readIntegerAttr(std::string_view raw, std::int32_t& target) {
    return readNumberAttr(raw, [&](std::int32_t value) { target = value; });
}

bool readByteAttr(std::string_view raw, std::uint8_t& target) {
    return readNumberAttr(
        raw, [&](std::int32_t value) { target = static_cast<std::uint8_t>(value & 0xFF); });
}

bool readColourAttr(std::string_view raw, std::uint32_t& target) {
    return readNumberAttr(raw, [&](std::int32_t value) {
        target = opaqueArgbFromBgr(static_cast<std::uint32_t>(value));
    });
}

namespace {

bool readFourIntegers(std::string_view raw, std::int32_t* const (&fields)[4]) {
    std::string text;
    if (!readStringAttr(raw, text)) {
        return false;
    }
    std::string_view rest = text;
    for (std::int32_t* field : fields) {
        const std::size_t comma = rest.find(',');
        *field = parseInteger(rest.substr(0, comma)).value_or(0);
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool readFourIntegersAttr(std::string_view raw, platform::Rect& target) {
    return readFourIntegers(raw, {&target.left, &target.top, &target.right, &target.bottom});
}

bool readFourIntegersAttr(std::string_view raw, platform::Box& target) {
    return readFourIntegers(raw, {&target.x, &target.y, &target.width, &target.height});
}

bool readVisibilityAttr(std::string_view raw, bool& target) {
    target = true;
    std::string text;
    if (!readStringAttr(raw, text)) {
        return false;
    }
    target = text == "1" || text::equalsIgnoreCase(text, "true");
    return true;
}

}  // namespace guide::navigation
