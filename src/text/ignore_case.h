// Comparing names without regard to letter case, as profile sections and keys, history keys and
// enumeration names are compared. Only the ASCII letters fold: bytes from 0x80 up are parts of
// multi-byte characters and compare exactly.
#pragma once

#include <algorithm>
#include <string_view>

namespace guide::text {

constexpr char foldAsciiCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAsciiCase(x) == foldAsciiCase(y);
           });
}

// Negative, zero or positive like strcmp, on the folded unsigned bytes.
constexpr int compareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(foldAsciiCase(a[i]));
        const auto y = static_cast<unsigned char>(foldAsciiCase(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct LessIgnoreCase {
    bool operator()(std::string_view a, std::string_view b) const {
        return compareIgnoreCase(a, b) < 0;
    }
};

}  // namespace guide::text
