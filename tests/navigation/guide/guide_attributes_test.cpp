#include "navigation/guide/guide_attributes.h"

#include <gtest/gtest.h>

#include <limits>

namespace guide::navigation {
namespace {

TEST(ParseInteger, AcceptsTheGuideSyntax) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"-5", -5},
        {"+7", 7},
        {"  42", 42},
        {"\t42", 42},
        {"08", 8},
        {"$FF", 255},
        {"$ff", 255},
        {"x1f", 31},
        {"X1F", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$80000000", kMin},
        {"2147483647", 2147483647},
        {"-2147483648", kMin},
        {"42 ", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$-5", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"abc", std::nullopt},
        {"0x1G", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(StringAttr, TrimsAndBreaksLines) {
    std::string target = "before";
    EXPECT_FALSE(readStringAttr("", target));
    EXPECT_FALSE(readStringAttr(" \t\r\n", target));
    EXPECT_EQ(target, "before");
    EXPECT_TRUE(readStringAttr("  first\\nsecond \x01", target));
    EXPECT_EQ(target, "first\r\nsecond");
    EXPECT_TRUE(readStringAttr("a\\\\nb\\", target));
    EXPECT_EQ(target, "a\\\r\nb\\");
    EXPECT_TRUE(readStringAttr("下一步\\n完成", target));
    EXPECT_EQ(target, "下一步\r\n完成");
}

TEST(IntegerAttrs, LeaveTheFieldWhenTheTextIsNoNumber) {
    std::int32_t number = 7;
    EXPECT_FALSE(readIntegerAttr("  ", number));
    EXPECT_TRUE(readIntegerAttr(" 12 ", number));  // trimmed as a whole attribute
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(readIntegerAttr("twelve", number));
    EXPECT_EQ(number, 12);

    std::uint8_t byte = 9;
    EXPECT_TRUE(readByteAttr("300", byte));
    EXPECT_EQ(byte, 300 & 0xFF);
    EXPECT_TRUE(readByteAttr("-1", byte));
    EXPECT_EQ(byte, 255);
    EXPECT_TRUE(readByteAttr("half", byte));
    EXPECT_EQ(byte, 255);
}

TEST(ColourAttr, TurnsWindowsColoursIntoOpaqueArgb) {
    struct Case {
        const char* text;
        std::uint32_t argb;
    } cases[] = {
        {"255", 0xFFFF0000u},       // red
        {"16711680", 0xFF0000FFu},  // blue
        {"$00FF00", 0xFF00FF00u},   {"0", 0xFF000000u},
        {"$FF123456", 0xFF563412u},  // the top byte is never taken as alpha
    };
    for (const Case& c : cases) {
        std::uint32_t colour = 0;
        EXPECT_TRUE(readColourAttr(c.text, colour));
        EXPECT_EQ(colour, c.argb) << c.text;
    }
    std::uint32_t colour = 0x12345678u;
    EXPECT_TRUE(readColourAttr("red", colour));
    EXPECT_EQ(colour, 0x12345678u);
}

TEST(FourIntegersAttr, FollowsThePieceRules) {
    struct Case {
        const char* text;
        platform::Rect expected;
        bool present;
    } cases[] = {
        {"1,2", {1, 2, 9, 9}, true},
        {"1,a,3", {1, 0, 3, 9}, true},
        {"1,2,3,4", {1, 2, 3, 4}, true},
        {"1,2,3,4,5", {1, 2, 3, 4}, true},
        {" 1, 2,3 ,4", {1, 2, 0, 4}, true},  // a blank after a number makes the piece 0
        {"-1,$10,x10,0x10", {-1, 16, 16, 16}, true},
        {",,", {0, 0, 0, 9}, true},
        {"7", {7, 9, 9, 9}, true},
        {"", {9, 9, 9, 9}, false},
        {"   ", {9, 9, 9, 9}, false},
    };
    for (const Case& c : cases) {
        platform::Rect target{9, 9, 9, 9};
        EXPECT_EQ(readFourIntegersAttr(c.text, target), c.present) << c.text;
        EXPECT_EQ(target, c.expected) << c.text;
    }
}

TEST(EnumAttr, IgnoresLetterCaseAndKeepsUnknownNames) {
    struct Case {
        const char* text;
        TVerAlign expected;
    } cases[] = {
        {"VATop", VATop},
        {"vamid", VAMid},
        {"VAMID", VAMid},
        {" VaBottom ", VABottom},
        {"Middle", VABottom /* unchanged */},
        {"VAMid2", VABottom},
        {"", VABottom},
    };
    for (const Case& c : cases) {
        TVerAlign align = VABottom;
        readEnumAttr(c.text, align, kVerAlignNames);
        EXPECT_EQ(align, c.expected) << c.text;
    }
    TExecuteType type = ETNone;
    EXPECT_TRUE(readEnumAttr("etdoexecutefunc", type, kExecuteTypeNames));
    EXPECT_EQ(type, ETDoExecuteFunc);
    TButtonContainer container = RCForm;
    EXPECT_FALSE(readEnumAttr(" ", container, kButtonContainerNames));
    EXPECT_TRUE(readEnumAttr("rcmsgarea", container, kButtonContainerNames));
    EXPECT_EQ(container, RCMsgArea);
}

TEST(VisibilityAttr, DefaultsToVisible) {
    struct Case {
        const char* text;
        bool visible;
        bool present;
    } cases[] = {
        {"", true, false},  {"1", true, true},    {"true", true, true},   {"TRUE", true, true},
        {"0", false, true}, {"yes", false, true}, {"false", false, true}, {" 1 ", true, true},
    };
    for (const Case& c : cases) {
        bool visible = false;
        EXPECT_EQ(readVisibilityAttr(c.text, visible), c.present) << c.text;
        EXPECT_EQ(visible, c.visible) << c.text;
    }
}

}  // namespace
}  // namespace guide::navigation
