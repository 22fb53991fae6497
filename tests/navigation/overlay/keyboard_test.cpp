// Which drawn button each key of the guide presses, where Tab moves the focus ring, and the keys
// that are not the guide's.
#include <gtest/gtest.h>

#include "navigation/overlay/keyboard.h"
#include "platform/windows.h"

namespace guide::navigation {
namespace {

using A = TKeyAction;
namespace shift = platform::shift;

const std::vector<std::string> kMiddle{"ACClose", "ACPreView", "ACNext"};
const std::vector<std::string> kLast{"ACPreView", "Print", "ACFinishedAndCloseAPP"};
const std::vector<std::string> kFirst{"ACOpenWeb", "ACNext", "ACFinished"};

TEST(Keyboard, EachKeyPressesItsButtonOrMovesTheRing) {
    const struct {
        const char* what;
        std::uint16_t key;
        std::uint32_t shift;
        const std::vector<std::string>& drawn;
        std::int32_t focused;
        TKeyDecision expected;
    } cases[] = {
        {"Enter presses next", vk::kReturn, 0, kMiddle, -1, {A::Press, 2, 0}},
        {"the right arrow too", vk::kRight, 0, kMiddle, 0, {A::Press, 2, 0}},
        {"Enter presses the finish of the last step", vk::kReturn, 0, kLast, -1, {A::Press, 2, 0}},
        {"the first of next and finish", vk::kReturn, 0, kFirst, -1, {A::Press, 1, 0}},
        {"the left arrow presses previous", vk::kLeft, 0, kMiddle, -1, {A::Press, 1, 0}},
        {"no previous drawn: nothing", vk::kLeft, 0, kFirst, -1, {}},
        {"Esc presses close when drawn", vk::kEscape, 0, kMiddle, -1, {A::Press, 0, 0}},
        {"Esc closes without a close button", vk::kEscape, 0, kLast, -1, {A::Close, -1, 0}},
        {"Tab goes to the first button", vk::kTab, 0, kMiddle, -1, {A::MoveFocus, 0, 0}},
        {"Tab goes on", vk::kTab, 0, kMiddle, 1, {A::MoveFocus, 2, 0}},
        {"Tab comes round", vk::kTab, 0, kMiddle, 2, {A::MoveFocus, 0, 0}},
        {"Shift+Tab goes to the last", vk::kTab, shift::kShift, kMiddle, -1, {A::MoveFocus, 2, 0}},
        {"Shift+Tab goes back round", vk::kTab, shift::kShift, kMiddle, 0, {A::MoveFocus, 2, 0}},
        {"Tab without buttons", vk::kTab, 0, {}, -1, {}},
        {"Space presses the focused", vk::kSpace, 0, kLast, 1, {A::Press, 1, 0}},
        {"Space without a ring", vk::kSpace, 0, kLast, -1, {}},
        {"Page Down", vk::kPageDown, 0, kMiddle, -1, {A::ScrollPage, -1, 1}},
        {"Page Up", vk::kPageUp, 0, {}, -1, {A::ScrollPage, -1, -1}},
        {"Alt+Right is not the guide's", vk::kRight, shift::kAlt, kMiddle, -1, {}},
        {"Ctrl+Enter neither", vk::kReturn, shift::kCtrl, kMiddle, -1, {}},
        {"a letter neither", 'A', 0, kMiddle, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TKeyDecision d = decideKey(c.key, c.shift, c.drawn, c.focused);
        EXPECT_EQ(d.Action, c.expected.Action);
        EXPECT_EQ(d.Button, c.expected.Button);
        EXPECT_EQ(d.Pages, c.expected.Pages);
    }
}

}  // namespace
}  // namespace guide::navigation
