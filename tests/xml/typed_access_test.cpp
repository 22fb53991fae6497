// Typed access: converted, text and choice attributes; CDATA and base64 texts of elements.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "xml/xml.h"
#include "xml/xml_test_util.h"

namespace guide::xml {
namespace {

using test::messageOf;

// Makes a new element named "e" that carries one attribute and belongs to no document. The name is
// part of the message expected in AttrChoice, so the two must change together.
XmlElementPtr elementWith(const char* attribute, TXmlValue value) {
    XmlElementPtr element = NewXmlElement("e");
    element->SetAttrValue(attribute, value);
    return element;
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The expected number is compared exactly, so each text must convert to the same double as the
// literal beside it.
struct FloatCase {
    TXmlValue value;
    double expected;
};

TEST(XmlTypedAttributes, AttrFloat) {
    // Infinity is matched in any letter case and with either sign; blanks around a number and a
    // missing leading digit are accepted. The two long texts have the form in which ToText writes
    // doubles. Typed values convert from their payload: CurrencyScaled(15000) counts
    // ten-thousandths and gives 1.5.
    const FloatCase cases[] = {
        {TXmlValue::String("inf"), kInf},
        {TXmlValue::String("+INF"), kInf},
        {TXmlValue::String("-Inf"), -kInf},
        {TXmlValue::String("1.5"), 1.5},
        {TXmlValue::String(" -2.5e3 "), -2500},
        {TXmlValue::String(".5"), 0.5},
        {TXmlValue::String("1.50000000000000E+0000"), 1.5},
        {TXmlValue::String("-2.50000000000000E-0002"), -0.025},
        {TXmlValue::Int32(7), 7},
        {TXmlValue::UInt8(200), 200},
        {TXmlValue::CurrencyScaled(15000), 1.5},
        {TXmlValue::Single(0.25f), 0.25},
        {TXmlValue::Boolean(true), 1},
    };
    for (const FloatCase& c : cases) {
        // No case expects 0, so a getter that fell back on its default would fail here.
        EXPECT_EQ(elementWith("f", c.value)->AttrFloat("f", 0), c.expected) << c.value.ToText();
    }
    // NaN is unequal even to itself, so it cannot go in the table above.
    EXPECT_TRUE(std::isnan(elementWith("f", TXmlValue::String("Nan"))->AttrFloat("f", 0)));
    EXPECT_EQ(NewXmlElement("e")->AttrFloat("f", 4.5), 4.5);
    // The default is for a missing attribute only: a present but malformed text raises, and so
    // does an empty one. "0x10" is refused here although AttrInt reads it as 16.
    for (const char* bad : {"1,5", "", "infinity", "1.5x", "e5", "0x10"}) {
        EXPECT_EQ(messageOf([&] { elementWith("f", TXmlValue::String(bad))->AttrFloat("f", 0); }),
                  "'" + std::string(bad) + "' is not a valid floating point value");
    }
}

TEST(XmlTypedAttributes, FloatSetterReadsBack) {
    XmlElementPtr element = NewXmlElement("e");
    // The text form has 15 significant digits, so only values that fit them read back equal;
    // 123456789.125 needs 12.
    for (double value : {1.5, -0.025, 1e300, -kInf, kInf, 123456789.125}) {
        element->SetAttrFloat("f", value);
        // The setter keeps the number as a double; text appears only when AttrText asks for it.
        EXPECT_EQ(element->AttrType("f"), vt::kDouble);
        // Through text as the writer writes it.
        XmlElementPtr reread = elementWith("f", TXmlValue::String(element->AttrText("f")));
        EXPECT_EQ(reread->AttrFloat("f", 0), value) << element->AttrText("f");
    }
}

TEST(XmlTypedAttributes, AttrChoice) {
    const std::vector<std::string> allowed = {"A", "B"};
    // The result is the zero-based position in the list, found without regard to case: "b" matches
    // "B" at 1.
    EXPECT_EQ(elementWith("Kind", TXmlValue::String("b"))->AttrChoice("Kind", allowed, 7), 1);
    // The default 7 lies outside the two allowed positions, which shows that it is returned
    // unchecked.
    EXPECT_EQ(NewXmlElement("e")->AttrChoice("Kind", allowed, 7), 7);
    // A wrong value raises even though a default was passed. The message lists the allowed values
    // one to a line, in list order.
    EXPECT_EQ(messageOf([&] {
                  elementWith("Kind", TXmlValue::String("c"))->AttrChoice("Kind", allowed, 7);
              }),
              "Incorrect value of the attribute \"Kind\" at element \"e\".\r\nAllowed values are: "
              "\r\nA\r\nB");
    EXPECT_EQ(elementWith("Kind", TXmlValue::String("a"))->RequiredAttrChoice("Kind", allowed), 0);
    EXPECT_EQ(messageOf([&] { NewXmlElement("e")->RequiredAttrChoice("Kind", allowed); }),
              "Attribute \"Kind\" not found");
}

// A day number plus the time as a fraction of a day: 14:07:09 is 50829 seconds, about 0.5883. The
// fraction is added, so this fits only days from 0 up; before day 0 the time counts away from
// zero.
TDateTime dateTime(double days, int h, int m, int s) {
    return days + (h * 3600 + m * 60 + s) / 86400.0;
}

TEST(XmlTypedAttributes, AttrDateTime) {
    struct Case {
        const char* text;
        TDateTime expected;
    };
    // The time may be absent or end after the hour. Noon on 1899-12-29 is -1.5, not -0.5, because
    // day -1 keeps its sign and the fraction extends it. With a blank in place of the "T" the time
    // is ignored and only the day remains.
    const Case cases[] = {
        {"2024-03-05T14-07-09", dateTime(45356, 14, 7, 9)},
        {"2024-03-05", 45356},
        {"2024-03-05T14", dateTime(45356, 14, 0, 0)},
        {"1899-12-30T00-00-00", 0},
        {"1899-12-29T12-00-00", -1.5},
        {"2024-03-05 14:07:09", 45356},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(elementWith("d", TXmlValue::String(c.text))->AttrDateTime("d", 0),
                         c.expected)
            << c.text;
    }
    EXPECT_EQ(NewXmlElement("e")->AttrDateTime("d", 3.25), 3.25);
    // A number is taken as the day count itself, with no detour through text.
    EXPECT_EQ(elementWith("d", TXmlValue::Double(2.5))->AttrDateTime("d", 0), 2.5);
    // February 2024 has 29 days, so a well-formed text with an impossible day raises instead of
    // rolling over into March.
    EXPECT_EQ(
        messageOf([&] { elementWith("d", TXmlValue::String("2024-02-30"))->AttrDateTime("d", 0); }),
        "Invalid argument to date encode");
    // The date part is valid here, so the hour 25 is what raises, with a message of its own.
    EXPECT_EQ(messageOf([&] {
                  elementWith("d", TXmlValue::String("2024-02-03T25"))->AttrDateTime("d", 0);
              }),
              "Invalid argument to time encode");
    EXPECT_EQ(messageOf([&] { elementWith("d", TXmlValue::String("soon"))->AttrDateTime("d", 0); }),
              "Invalid argument to date encode");

    XmlElementPtr element = NewXmlElement("e");
    element->SetAttrDateTime("d", dateTime(45356, 14, 7, 9));
    // The attribute holds a date value, and its text has hyphens between the time parts, the form
    // the getter accepts from a string.
    EXPECT_EQ(element->AttrType("d"), vt::kDate);
    EXPECT_EQ(element->AttrText("d"), "2024-03-05T14-07-09");
    XmlElementPtr reread = elementWith("d", TXmlValue::String(element->AttrText("d")));
    EXPECT_DOUBLE_EQ(reread->AttrDateTime("d", 0), dateTime(45356, 14, 7, 9));
}

TEST(XmlTypedAttributes, AttrBoolAndInt) {
    // An asInt of -99 means that the integer reading is not tested for that case.
    struct Case {
        TXmlValue value;
        bool asBool;
        std::int32_t asInt;
    };
    // Any nonzero number is true. "$" and "0x" both introduce hexadecimal, so "$1F" is 31.
    // Fractions halfway between two integers go to the even one: "2.5" gives 2 and "3.5" gives 4.
    const Case cases[] = {
        {TXmlValue::String("1"), true, 1},
        {TXmlValue::String("0"), false, 0},
        {TXmlValue::String("True"), true, -99},
        {TXmlValue::String("false"), false, -99},
        {TXmlValue::String("-12"), true, -12},
        {TXmlValue::String("$1F"), true, 31},
        {TXmlValue::String("0x10"), true, 16},
        {TXmlValue::String("2.5"), true, 2},
        {TXmlValue::String("3.5"), true, 4},
        {TXmlValue::Boolean(true), true, 1},
        {TXmlValue::Int16(-3), true, -3},
        {TXmlValue::Double(0), false, 0},
        {TXmlValue::String("2147483647"), true, 2147483647},
    };
    for (const Case& c : cases) {
        XmlElementPtr element = elementWith("v", c.value);
        // The default is the opposite of the expected answer, so falling back on it cannot pass.
        EXPECT_EQ(element->AttrBool("v", !c.asBool), c.asBool) << c.value.ToText();
        if (c.asInt != -99) {
            EXPECT_EQ(element->AttrInt("v", 0), c.asInt) << c.value.ToText();
        }
    }
    EXPECT_TRUE(NewXmlElement("e")->AttrBool("v", true));
    EXPECT_EQ(NewXmlElement("e")->AttrInt("v", 42), 42);
    EXPECT_EQ(messageOf([&] { elementWith("v", TXmlValue::String("yes"))->AttrBool("v", false); }),
              "'yes' is not a valid boolean value");
    EXPECT_EQ(messageOf([&] { elementWith("v", TXmlValue::String("x1"))->AttrInt("v", 0); }),
              "'x1' is not a valid integer value");
    // One more than the largest 32-bit integer is refused, not wrapped to a negative number.
    EXPECT_EQ(
        messageOf([&] { elementWith("v", TXmlValue::String("2147483648"))->AttrInt("v", 0); }),
        "'2147483648' is not a valid integer value");

    XmlElementPtr element = NewXmlElement("e");
    element->SetAttrBool("b", true);
    element->SetAttrInt("i", -5);
    EXPECT_EQ(element->AttrType("b"), vt::kBoolean);
    EXPECT_EQ(element->AttrType("i"), vt::kInt32);
    // True is written as "1", which both AttrBool and AttrInt can read again.
    EXPECT_EQ(element->AttrText("b"), "1");
    EXPECT_TRUE(elementWith("b", TXmlValue::String(element->AttrText("b")))->AttrBool("b", false));
    EXPECT_EQ(elementWith("i", TXmlValue::String(element->AttrText("i")))->AttrInt("i", 0), -5);
}

TEST(XmlTypedAttributes, AttrHex) {
    XmlElementPtr element = NewXmlElement("e");
    // The last argument is the least number of digits: 31 is "1F", padded with zeros to four.
    element->SetAttrHex("h", 31, 4);
    EXPECT_EQ(element->AttrType("h"), vt::kString);
    EXPECT_EQ(element->AttrText("h"), "001F");
    EXPECT_EQ(element->AttrHex("h", 0), 31);
    // The width never cuts digits off: -1 needs all eight of its 32-bit pattern, and that pattern
    // reads back as -1.
    element->SetAttrHex("h", -1, 2);
    EXPECT_EQ(element->AttrText("h"), "FFFFFFFF");
    EXPECT_EQ(element->AttrHex("h", 0), -1);
    // A width of 0 means no padding.
    element->SetAttrHex("h", 0xABC, 0);
    EXPECT_EQ(element->AttrText("h"), "ABC");
    EXPECT_EQ(elementWith("h", TXmlValue::String("1f"))->AttrHex("h", 0), 31);
    EXPECT_EQ(NewXmlElement("e")->AttrHex("h", 9), 9);
    // The message shows a "$" that the attribute does not contain: the text is read as a
    // hexadecimal number with that prefix.
    EXPECT_EQ(messageOf([&] { elementWith("h", TXmlValue::String("G1"))->AttrHex("h", 0); }),
              "'$G1' is not a valid integer value");
}

TEST(XmlTypedAttributes, TextAttributes) {
    XmlElementPtr element = NewXmlElement("e");
    element->SetAttrText("t", "x");
    EXPECT_EQ(element->AttrType("t"), vt::kString);
    EXPECT_EQ(element->AttrText("t", "d"), "x");
    EXPECT_EQ(element->AttrText("u", "d"), "d");
    EXPECT_EQ(element->RequiredAttrText("t"), "x");
    element->SetAttrValue("n", TXmlValue::Int32(12));
    EXPECT_EQ(element->RequiredAttrText("n"), "12");
    // The wording differs from the "not found" that RequiredAttrChoice raises for a missing
    // attribute.
    EXPECT_EQ(messageOf([&] { element->RequiredAttrText("u"); }), "Attribute \"u\" not assigned");
}

TEST(XmlElementTexts, SetTextAsCData) {
    XmlDocumentPtr document = XmlDocumentFromText("<r>old<![CDATA[c]]><k/></r>");
    XmlElementPtr root = document->DocumentElement()->AsElement();
    // Each "]]>" is cut after its first bracket, so no section contains its own terminator: "a]",
    // "]>b]" and "]>c". The old text and the old section go, while the element k stays and ends up
    // before the new sections.
    root->SetTextAsCData("a]]>b]]>c");
    XmlNodeListPtr children = root->ChildNodes();
    ASSERT_EQ(children->Count(), 4);
    EXPECT_EQ(children->Item(0)->NodeName(), "k") << "elements stay";
    EXPECT_EQ(children->Item(1)->Text(), "a]");
    EXPECT_EQ(children->Item(2)->Text(), "]>b]");
    EXPECT_EQ(children->Item(3)->Text(), "]>c");
}

TEST(XmlElementTexts, SetBinaryTextAndBack) {
    std::string bytes;
    for (int i = 0; i < 60; ++i) {
        // The multiples of 7 wrap past 255, so the data includes a zero byte and bytes above 127.
        bytes += static_cast<char>(i * 7);
    }
    XmlElementPtr element = NewXmlElement("b");
    element->SetBinaryText(bytes.data(), 60, 76);
    const std::string wrapped = element->Text();
    // 60 bytes make 80 base64 characters: a full line of 76, a line break of two and the remaining
    // 4.
    ASSERT_EQ(wrapped.size(), 76u + 2 + 4);
    EXPECT_EQ(wrapped.substr(76, 2), "\r\n");
    EXPECT_EQ(element->BinaryText(), bytes);
    // A line length of 0 turns wrapping off. The second call replaces the first text, so one child
    // remains.
    element->SetBinaryText(bytes.data(), 60, 0);
    EXPECT_EQ(element->Text().size(), 80u);
    EXPECT_EQ(element->ChildNodes()->Count(), 1);
    EXPECT_EQ(element->BinaryText(), bytes);
    // 57 bytes make exactly 76 characters, the case where a break could wrongly follow a full last
    // line.
    element->SetBinaryText(bytes.data(), 57, 76);
    EXPECT_EQ(element->Text().size(), 76u) << "no line break at the very end";
}

TEST(XmlElementTexts, BinaryTextDecoding) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    // Blanks and line breaks are skipped. A final group without padding still counts after a
    // complete one, so "QUJDRA" gives four bytes, but three characters alone give none. Characters
    // outside the alphabet count as zero bits; the expected zero bytes need a counted string,
    // since a literal would end at the first of them.
    const Case cases[] = {
        {"QUJD", "ABC"}, {"QUI=", "AB"},     {"QQ==", "A"},        {" Q U\r\nJ D ", "ABC"},
        {"QUJ", ""},     {"QUJDRA", "ABCD"}, {"QUJDREU", "ABCDE"}, {"!!!!", std::string(3, '\0')},
    };
    for (const Case& c : cases) {
        XmlDocumentPtr document = NewXmlDocument();
        document->SetPreserveWhiteSpace(true);
        XmlElementPtr element = document->AppendElement("b");
        element->AppendText(c.text);
        EXPECT_EQ(element->BinaryText(), c.bytes) << c.text;
    }
}

}  // namespace
}  // namespace guide::xml
