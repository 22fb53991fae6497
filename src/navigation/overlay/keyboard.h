// The overlay's keys, for a guide whose root asks for them: which drawn button a key presses,
// where Tab moves the focus ring, and how far Page Up and Page Down scroll the text. Pure
// decisions over the actions of the drawn buttons, in the order they are drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guide::navigation {

namespace vk {
constexpr std::uint16_t kTab = 0x09;
constexpr std::uint16_t kReturn = 0x0D;
constexpr std::uint16_t kEscape = 0x1B;
constexpr std::uint16_t kSpace = 0x20;
constexpr std::uint16_t kPageUp = 0x21;
constexpr std::uint16_t kPageDown = 0x22;
constexpr std::uint16_t kLeft = 0x25;
constexpr std::uint16_t kRight = 0x27;
}  // namespace vk

enum class TKeyAction : std::uint8_t {
    None,        // not a key of the guide: it goes on to whoever it was for
    Press,       // press the drawn button Button
    Close,       // close the guide as "ACClose" does
    MoveFocus,   // the focus ring goes to the drawn button Button
    ScrollPage,  // scroll the text by Pages pages (negative: up)
};

struct TKeyDecision {
    TKeyAction Action = TKeyAction::None;
    std::int32_t Button = -1;
    std::int32_t Pages = 0;
    friend bool operator==(const TKeyDecision&, const TKeyDecision&) = default;
};

// Enter and the right arrow press the first "next" or "finish" button, the left arrow the
// "previous" one, Esc the "close" one or else closes; Tab and Shift+Tab move the focus ring
// round the buttons, Space presses the one it is on. With Ctrl or Alt held no key is the guide's.
TKeyDecision decideKey(std::uint16_t key, std::uint32_t shift,
                       const std::vector<std::string>& drawnActions, std::int32_t focused);

}  // namespace guide::navigation
