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

// GBK: every byte from 0x81 to 0xFE begins a character of two bytes.
constexpr LeadBytes kGbkLeadBytes =
    LeadBytes::where([](unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; });

TEST(IgnoreCase, LettersFoldOnlyWhereACharacterBegins) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"\x81\x41", "\x81\x61", false},   // two characters whose second bytes look like A, a
        {"\x81\x5a", "\x81\x7a", false},   // ... like Z, z
        {"A\x81\x41", "a\x81\x41", true},  // a letter before the character folds
        {"\x81\x41"
         "B",
         "\x81\x41"
         "b",
         true},                                  // and one after it
        {"\x81\x81Step", "\x81\x81STEP", true},  // a second byte that is itself a lead byte
        {"\x81", "\x81", true},                  // a lead byte that ends the name
        {"Step1", "sTEP1", true},
        {"\xb2\xbd\xd6\xe8", "\xb2\xbd\xd6\xe8", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(equalsIgnoreCase(c.a, c.b, kGbkLeadBytes), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(compareIgnoreCase(c.a, c.b, kGbkLeadBytes) == 0, c.equal) << c.a << " " << c.b;
        EXPECT_EQ(EqualIgnoreCase{kGbkLeadBytes}(c.a, c.b), c.equal);
        if (c.equal) {
            EXPECT_EQ(HashIgnoreCase{kGbkLeadBytes}(c.a), HashIgnoreCase{kGbkLeadBytes}(c.b));
        }
    }
    // Without lead bytes (UTF-8, single-byte code pages) every ASCII letter folds.
    EXPECT_TRUE(equalsIgnoreCase("\x81\x41", "\x81\x61"));
}

TEST(IgnoreCase, OrdersGbkNamesByTheirBytesAfterTheLeadByte) {
    std::vector<std::string> names{"\x81\x61", "b", "\x81\x41", "A"};
    std::sort(names.begin(), names.end(), LessIgnoreCase{kGbkLeadBytes});
    EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "\x81\x41", "\x81\x61"}));
    EXPECT_LT(compareIgnoreCase("\x81\x41", "\x81\x61", kGbkLeadBytes), 0);
    EXPECT_GT(compareIgnoreCase("\x81\x61", "\x81\x41", kGbkLeadBytes), 0);
}

TEST(IgnoreCase, LeadBytesAreTheBytesTheTestNames) {
    EXPECT_TRUE(kGbkLeadBytes.contains('\x81'));
    EXPECT_TRUE(kGbkLeadBytes.contains('\xfe'));
    EXPECT_FALSE(kGbkLeadBytes.contains('\x80'));
    EXPECT_FALSE(kGbkLeadBytes.contains('\xff'));
    EXPECT_FALSE(kGbkLeadBytes.contains('A'));
    EXPECT_FALSE(LeadBytes{}.contains('\x81'));
}

}  // namespace
}  // namespace guide::text
