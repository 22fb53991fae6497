// The readers of guide-file attributes, on the attribute's text as written (an absent attribute
// has an empty text). Each reader answers whether the attribute was present: a text that is empty
// once trimmed counts as absent and leaves the target as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "navigation/guide/config_records.h"
#include "text/blanks.h"
#include "text/ignore_case.h"

namespace guide::navigation {

// Without leading and trailing characters of codes up to 32.
using text::trimBlanks;

// Every backslash followed by "n" becomes CR LF, so authors can break lines in attributes.
std::string expandLineBreaks(std::string_view text);

// Optional blanks, an optional sign, then decimal digits, or hexadecimal digits after "$", "x"
// or "0x" (either letter case), and nothing after; it must fit into 32 bits (hexadecimal up to
// $FFFFFFFF, read as a signed value).
std::optional<std::int32_t> parseInteger(std::string_view text);

// A colour written as 0x00BBGGRR, as opaque ARGB 0xFFRRGGBB.
constexpr std::uint32_t opaqueArgbFromBgr(std::uint32_t bgr) {
    return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

bool readStringAttr(std::string_view raw, std::string& target);
bool readIntegerAttr(std::string_view raw, std::int32_t& target);
bool readByteAttr(std::string_view raw, std::uint8_t& target);
bool readColourAttr(std::string_view raw, std::uint32_t& target);
// Up to four pieces split at ",", untrimmed, in the order left, top, right, bottom (a box's x, y,
// width, height); a piece that is no integer gives 0, a missing piece leaves its value.
bool readFourIntegersAttr(std::string_view raw, platform::Rect& target);
bool readFourIntegersAttr(std::string_view raw, platform::Box& target);
// Starts the target at true, so an absent attribute gives true; "1" or "true" (any case) give
// true, any other text false.
bool readVisibilityAttr(std::string_view raw, bool& target);

// The literal names of an enumeration, in the order of their values.
template <typename E, std::size_t N>
bool readEnumAttr(std::string_view raw, E& target, const std::array<std::string_view, N>& names) {
    std::string text;
    if (!readStringAttr(raw, text)) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (text::equalsIgnoreCase(text, names[i])) {
            target = static_cast<E>(i);
            break;
        }
    }
    return true;
}

inline constexpr std::array<std::string_view, 3> kVerAlignNames{"VATop", "VAMid", "VABottom"};
inline constexpr std::array<std::string_view, 3> kHorAlignNames{"HALeft", "HAMid", "HARight"};
inline constexpr std::array<std::string_view, 3> kButtonContainerNames{"RCForm", "RCMsgBox",
                                                                       "RCMsgArea"};
inline constexpr std::array<std::string_view, 3> kExecuteTimeNames{"ENone", "EBeforeShow",
                                                                   "EWhenNext"};
inline constexpr std::array<std::string_view, 4> kExecuteTypeNames{
    "ETNone", "ETClick", "ETMenuSelect", "ETDoExecuteFunc"};

}  // namespace guide::navigation
