#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "text/blanks.h"
#include "text/ignore_case.h"

namespace guide::text {
namespace {

TEST(Blanks, TrimmingTakesEveryCodeUpToThirtyTwoFromBothEnds) {
    EXPECT_EQ(trimBlanks(" \t\r\n\x01 a b \x1f "), "a b");
    EXPECT_EQ(trimBlanks("\x20\x20"), "");
    EXPECT_EQ(trimBlanks("\x21x\x7f"), "\x21x\x7f");  // 33 and DEL are no blanks
    EXPECT_EQ(trimBlanks("\xa1\xa1"), "\xa1\xa1");    // nor bytes of multi-byte characters
}

TEST(IgnoreCase, OnlyAsciiLettersFold) {
    EXPECT_TRUE(equalsIgnoreCase("Step1", "sTEP1"));
    EXPECT_FALSE(equalsIgnoreCase("Step1", "Step"));
    // The two bytes of a GBK character differ by the distance of a letter's case.
    EXPECT_FALSE(equalsIgnoreCase("\xc1\xc2", "\xe1\xe2"));
    EXPECT_EQ(compareIgnoreCase("abc", "ABC"), 0);
}

TEST(IgnoreCase, OrdersByTheFoldedUnsignedBytes) {
    std::vector<std::string> names{"b", "\xb0\xa1", "A", "_x", "ab", "a"};
    std::stable_sort(names.begin(), names.end(), LessIgnoreCase{});
    // '_' (0x5F) comes before the letters once they are folded to lower case (0x61 and up).
    EXPECT_EQ(names, (std::vector<std::string>{"_x", "A", "a", "ab", "b", "\xb0\xa1"}));
}

}  // namespace
}  // namespace guide::text
