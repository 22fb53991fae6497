// Blanks as Windows-era text formats count them: every character with a code up to 32. Text
// helpers of the whole system; they include nothing but the standard library.
#pragma once

#include <string_view>

namespace guide::text {

constexpr bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// Without leading and trailing blanks.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace guide::text
