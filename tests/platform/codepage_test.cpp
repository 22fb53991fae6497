// The code-page service: the same table runs on the Linux and the Windows build, so both
// backends are shown to agree.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "support/codepage_samples.h"
#include "support/internal_code_page.h"

namespace guide::platform::codepage {
namespace {

using guide::test::kCodePageSamples;

std::string hex(std::string_view bytes) {
    std::string out;
    char buffer[4];
    for (char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(c));
        out += buffer;
    }
    return out;
}

TEST(CodePages, ConvertEverySampleBothWays) {
    for (const auto& sample : kCodePageSamples) {
        SCOPED_TRACE(sample.encodingName);
        if (guide::test::systemLacks(sample.codePage)) {
            continue;
        }
        EXPECT_TRUE(isSupported(sample.codePage));
        EXPECT_EQ(toUtf16(sample.codePage, sample.bytes), sample.text);
        EXPECT_EQ(hex(fromUtf16(sample.codePage, sample.text)), hex(sample.bytes));
        EXPECT_EQ(hex(convert(sample.codePage, kUtf8, sample.bytes)), hex(sample.utf8));
    }
}

TEST(CodePages, AsciiIsTheSameEverywhere) {
    const std::string ascii = "<a b='1'>x</a>";
    for (const auto& sample : kCodePageSamples) {
        EXPECT_EQ(toUtf16(sample.codePage, ascii), u"<a b='1'>x</a>") << sample.encodingName;
    }
}

TEST(CodePages, UnmappableCharactersBecomeTheDefaultCharacter) {
    EXPECT_EQ(fromUtf16(1252, u"a\u4E2Db"), "a?b");
    EXPECT_EQ(fromUtf16(28595, u"\u4E2D"), "?");
    EXPECT_EQ(fromUtf16(936, u"\u0416"), "\xA7\xA8");  // GBK has Cyrillic
    EXPECT_EQ(fromUtf16(1251, u"\u00E9"), "?");
}

TEST(CodePages, EmptyTextConverts) {
    EXPECT_EQ(toUtf16(936, ""), u"");
    EXPECT_EQ(fromUtf16(936, u""), "");
}

TEST(CodePages, LeadBytes) {
    struct Case {
        CodePage codePage;
        unsigned char byte;
        bool lead;
    };
    const Case cases[] = {
        {936, 0x81, true},       {936, 0xD6, true},    {936, 0xFE, true},    {936, 0x41, false},
        {936, 0x80, false},      {936, 0xFF, false},   {950, 0xA4, true},    {950, 0x41, false},
        {1252, 0xE9, false},     {28591, 0xE9, false}, {kUtf8, 0xE4, false}, {kGb18030, 0x81, true},
        {kGb18030, 0x39, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isLeadByte(c.codePage, c.byte), c.lead) << c.codePage << " " << int(c.byte);
    }
}

TEST(CodePages, LettersAndDigitsOfTheInternalCodePage) {
    struct Case {
        CodePage codePage;
        unsigned char byte;
        bool letter;
        bool letterOrDigit;
    };
    const Case cases[] = {
        {1252, 'A', true, true},   {1252, 'z', true, true},    {1252, '5', false, true},
        {1252, '_', false, false}, {1252, '-', false, false},  {1252, 0xE9, true, true},
        {1252, 0xC6, true, true},  {1252, 0xA7, false, false}, {1252, 0xD7, false, false},
        {kUtf8, 'a', true, true},  {kUtf8, '0', false, true},  {kUtf8, 0x80, true, true},
        {kUtf8, 0xE4, true, true}, {kUtf8, 0xFF, true, true},  {kUtf8, ' ', false, false},
        {936, 'Q', true, true},    {936, '9', false, true},    {936, 0xD6, false, false},
        {1251, 0xC6, true, true},  {1251, 0xE6, true, true},
    };
    for (const Case& c : cases) {
        guide::test::InternalCodePage internal(c.codePage);
        EXPECT_EQ(isLetter(c.byte), c.letter) << c.codePage << " " << int(c.byte);
        EXPECT_EQ(isLetterOrDigit(c.byte), c.letterOrDigit) << c.codePage << " " << int(c.byte);
    }
}

TEST(CodePages, InternalCodePageCanBeSetAndConvertsMessages) {
    guide::test::InternalCodePage gbk(936);
    EXPECT_EQ(internalCodePage(), 936u);
    EXPECT_EQ(toInternal("\xE4\xB8\xAD"), "\xD6\xD0");
    EXPECT_EQ(fromInternal("\xD6\xD0"), "\xE4\xB8\xAD");
}

}  // namespace
}  // namespace guide::platform::codepage
