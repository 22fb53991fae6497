// The text of each typed value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "xml/xml_value.h"
#include "xml_test_util.h"

namespace guide::xml {
namespace {

// 2024-03-05 is day 45356 after 1899-12-30.
constexpr double kMarch5th2024 = 45356.0;
// 50829 of the 86400 seconds of a day, to be added to a day number.
constexpr double kTime140709 = (14 * 3600 + 7 * 60 + 9) / 86400.0;

TEST(XmlValueText, EachTypeHasItsText) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        TXmlValue value;
        const char* text;
    };
    // Floating values have 15 significant digits and a four-digit exponent, currency included. The
    // smallest Int32 is written as a subtraction because 2147483648 does not fit an int.
    // Date(-1.25) is a quarter into day -1, hence 06-00-00 on the 29th. Byte strings become base64
    // with padding.
    const Case cases[] = {
        {TXmlValue(), ""},
        {TXmlValue::Null(), "{{null}}"},
        {TXmlValue::Int16(-12), "-12"},
        {TXmlValue::Int32(-2147483647 - 1), "-2147483648"},
        {TXmlValue::Int8(-5), "-5"},
        {TXmlValue::Int64(-9000000000), "-9000000000"},
        {TXmlValue::UInt8(255), "255"},
        {TXmlValue::UInt16(65535), "65535"},
        {TXmlValue::UInt32(4294967295u), "4294967295"},
        {TXmlValue::Double(1.5), "1.50000000000000E+0000"},
        {TXmlValue::Double(-0.025), "-2.50000000000000E-0002"},
        {TXmlValue::Double(0), "0.00000000000000E+0000"},
        {TXmlValue::Double(1e300), "1.00000000000000E+0300"},
        {TXmlValue::Single(0.5f), "5.00000000000000E-0001"},
        {TXmlValue::Double(inf), "Inf"},
        {TXmlValue::Double(-inf), "-Inf"},
        {TXmlValue::Double(std::nan("")), "Nan"},
        {TXmlValue::CurrencyScaled(15000), "1.50000000000000E+0000"},
        {TXmlValue::Date(kMarch5th2024 + kTime140709), "2024-03-05T14-07-09"},
        {TXmlValue::Date(0), "1899-12-30T00-00-00"},
        {TXmlValue::Date(-1.25), "1899-12-29T06-00-00"},
        {TXmlValue::Boolean(true), "1"},
        {TXmlValue::Boolean(false), "0"},
        {TXmlValue::String("abc"), "abc"},
        {TXmlValue::OleStr(u"ab"), "ab"},
        {TXmlValue::Bytes(""), ""},
        {TXmlValue::Bytes("f"), "Zg=="},
        {TXmlValue::Bytes("fo"), "Zm8="},
        {TXmlValue::Bytes("foobar"), "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        // Some cases share a text, such as the empty one, so a failure also names the type code.
        EXPECT_EQ(c.value.ToText(), c.text) << "type " << c.value.Type();
    }
}

TEST(XmlValueText, UnicodeStringsBecomeTheInternalCodePage) {
    {
        // The inner block ends this setting before the next one begins.
        test::InternalCodePage utf8(65001);
        EXPECT_EQ(TXmlValue::OleStr(u"\u4E2D").ToText(), "\xE4\xB8\xAD");
    }
    test::InternalCodePage gbk(936);
    // The same character takes three bytes in UTF-8 and two here, so the text of a wide string
    // depends on the code page in force when ToText runs.
    EXPECT_EQ(TXmlValue::OleStr(u"\u4E2D").ToText(), "\xD6\xD0");
}

TEST(XmlValue, ComparesTypeAndPayload) {
    EXPECT_EQ(TXmlValue::Int32(1), TXmlValue::Int32(1));
    // Equal numbers of different types are different values.
    EXPECT_NE(TXmlValue::Int32(1), TXmlValue::Int16(1));
    EXPECT_NE(TXmlValue::String("a"), TXmlValue::String("b"));
    // The payload of true is 65535, not 1 and not -1, although its text is "1".
    EXPECT_EQ(TXmlValue::Boolean(true).SignedPayload(), 0xFFFF);
    EXPECT_EQ(TXmlValue::OleStr(u"xy").OleStrPayload(), u"xy");
    EXPECT_TRUE(IsKnownVarType(0x2011));
    EXPECT_FALSE(IsKnownVarType(9));
}

}  // namespace
}  // namespace guide::xml
