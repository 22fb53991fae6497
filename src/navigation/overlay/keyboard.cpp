#include "navigation/overlay/keyboard.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/windows.h"

namespace guide::navigation {

namespace {

std::int32_t firstOf(const std::vector<std::string>& actions,
                     std::initializer_list<std::string_view> wanted) {
    const auto found = std::find_if(actions.begin(), actions.end(), [&](const std::string& a) {
        return std::find(wanted.begin(), wanted.end(), a) != wanted.end();
    });
    return found == actions.end() ? -1 : std::int32_t(found - actions.begin());
}

TKeyDecision press(std::int32_t button) {
    return button < 0 ? TKeyDecision{} : TKeyDecision{TKeyAction::Press, button, 0};
}

}  // namespace

TKeyDecision decideKey(std::uint16_t key, std::uint32_t shift,
                       const std::vector<std::string>& drawnActions, std::int32_t focused) {
    if ((shift & (platform::shift::kCtrl | platform::shift::kAlt)) != 0) {
        return {};
    }
    const auto count = std::int32_t(drawnActions.size());
    switch (key) {
        case vk::kReturn:
        case vk::kRight:
            return press(firstOf(drawnActions, {"ACNext", "ACFinished", "ACFinishedAndCloseAPP"}));
        case vk::kLeft:
            return press(firstOf(drawnActions, {"ACPreView"}));
        case vk::kEscape: {
            const std::int32_t close = firstOf(drawnActions, {"ACClose"});
            return close >= 0 ? press(close) : TKeyDecision{TKeyAction::Close, -1, 0};
        }
        case vk::kTab: {
            if (count == 0) {
                return {};
            }
            const bool back = (shift & platform::shift::kShift) != 0;
            const std::int32_t from = focused >= 0 && focused < count ? focused : (back ? 0 : -1);
            return {TKeyAction::MoveFocus, ((back ? from - 1 : from + 1) + count) % count, 0};
        }
        case vk::kSpace:
            return focused >= 0 && focused < count ? press(focused) : TKeyDecision{};
        case vk::kPageUp:
            return {TKeyAction::ScrollPage, -1, -1};
        case vk::kPageDown:
            return {TKeyAction::ScrollPage, -1, +1};
        default:
            return {};
    }
}

}  // namespace guide::navigation
