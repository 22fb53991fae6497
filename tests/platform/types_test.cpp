// The platform's values print readably in test failures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "platform/types.h"

namespace guide::platform {
namespace {

TEST(PlatformValues, PrintAsTheyAreWritten) {
    const WindowPos pos{0x1A, z::kTopMost, 3, 4, 50, 60, swp::kNoActivate};
    const Message message{0x2B, msg::kUser, 7, -1, 0};
    const std::pair<std::string, std::string> cases[] = {
        {testing::PrintToString(Point{-3, 9}), "(-3, 9)"},
        {testing::PrintToString(Rect{10, 20, 110, 220}), "{10, 20, 110, 220}"},
        {testing::PrintToString(pos), "{window 0x1a, after 0x" +
                                          (std::ostringstream() << std::hex << z::kTopMost).str() +
                                          ", at (3, 4), size 50 x 60, flags 0x10}"},
        {testing::PrintToString(message),
         "{window 0x2b, msg 0x400, wParam 7, lParam -1, result 0}"},
    };
    for (const auto& [printed, expected] : cases) {
        EXPECT_EQ(printed, expected);
    }
}

}  // namespace
}  // namespace guide::platform
