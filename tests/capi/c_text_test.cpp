// Texts going out of the C interface into a caller's buffer: as much as fits, always terminated,
// never ending inside a character of the internal code page, the result the whole length.
#include "capi/c_text.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/internal_code_page.h"

namespace guide::capi {
namespace {

using platform::codepage::CodePage;

struct FitCase {
    CodePage codePage;
    std::string text;
    std::size_t room;
    std::size_t fits;
};

TEST(CText, WhatFitsEndsOnACharactersBoundary) {
    // "中文" in GBK, in UTF-8; "é" in 1252 is one byte.
    const std::string gbk = "\xD6\xD0\xCE\xC4";
    const std::string utf8 = "\xE4\xB8\xAD\xE6\x96\x87";
    const std::vector<FitCase> cases = {
        {1252, "Button1", 100, 7}, {1252, "Button1", 3, 3}, {1252, "caf\xE9", 4, 4},
        {936, gbk, 4, 4},          {936, gbk, 3, 2},        {936, gbk, 1, 0},
        {936, "a" + gbk, 2, 1},    {936, "a" + gbk, 3, 3},  {65001, utf8, 6, 6},
        {65001, utf8, 5, 3},       {65001, utf8, 2, 0},     {65001, "a" + utf8, 3, 1},
    };
    for (const FitCase& c : cases) {
        ASSERT_TRUE(platform::codepage::isSupported(c.codePage)) << c.codePage;
        const test::InternalCodePage codePage(c.codePage);
        EXPECT_EQ(fittingLength(c.text, c.room), c.fits) << c.codePage << " room " << c.room;
    }
}

TEST(CText, TheBufferIsTerminatedAndTheResultIsTheWholeLength) {
    const test::InternalCodePage codePage(1252);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(copyOut("A longer title", buffer, sizeof buffer), 14);
    EXPECT_STREQ(buffer, "A longe");
    EXPECT_EQ(copyOut("", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");

    // No buffer or no room: nothing is written, the length is still told.
    char untouched[2] = {'u', '\0'};
    EXPECT_EQ(copyOut("abc", untouched, 0), 3);
    EXPECT_EQ(copyOut("abc", untouched, -5), 3);
    EXPECT_STREQ(untouched, "u");
    EXPECT_EQ(copyOut("abc", nullptr, 10), 3);
    char one[1] = {'z'};
    EXPECT_EQ(copyOut("abc", one, 1), 3);
    EXPECT_EQ(one[0], '\0');
}

TEST(CText, NullComingInIsTheEmptyText) {
    EXPECT_EQ(textIn(nullptr), "");
    EXPECT_EQ(textIn("Form1"), "Form1");
}

}  // namespace
}  // namespace guide::capi
