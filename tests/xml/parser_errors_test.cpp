// Every malformed input raises the parser's message, exactly.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "xml/xml.h"

namespace guide::xml {
namespace {

struct ErrorCase {
    const char* xml;
    const char* message;
};

const ErrorCase kErrors[] = {
    {"<a b='1'", "Character \">\" expected"},
    {"<a b='1' c>", "Character \"=\" expected"},
    {"<a>&#65</a>", "Character \";\" expected"},
    {"<a>", "Character \"/\" expected"},
    {"<a><", "Character \"/\" expected"},
    {"<a>text", "Character \"/\" expected"},
    {"<ab></a>", "Text \"b\" expected"},
    {"<a></ab>", "Character \">\" expected"},
    {"<a></b>", "Text \"a\" expected"},
    {"<abc></abd>", "Text \"c\" expected"},
    {"<a></", "Text \"a\" expected"},
    {"<a/ >", "Text \">\" expected"},
    {"<?xml version='1.0'>", "Text \"?>\" expected"},
    {"<!-x-->", "Text \"-\" expected"},
    {"<![CDATx[", "Text \"A[\" expected"},
    {"<!x", "Text \"DOCTYPE\" expected"},
    {"<!DOCTYPX a>", "Text \"E\" expected"},
    {"<!ELEMENT a>", "Text \"DOCTYPE\" expected"},
    {"<a b='1", "\"'\" expected"},
    {"<a b=\"1", "\"\"\" expected"},
    {"<!-- c", "\"-->\" expected"},
    {"<!-- c --", "\"-->\" expected"},
    {"<![CDATA[ c ]]", "\"]]>\" expected"},
    {"<?pi data", "\"?>\" expected"},
    {"<!DOCTYPE a", "\">\" expected"},
    {"<!DOCTYPE a [<!ENTITY e 'v'>", "\">\" expected"},
    {"<!DOCTYPE a [<!-- ]>", "\"-->\" expected"},
    {"<!DOCTYPE a [<!ENTITY e 'v'>]><a>&e;</a>", "Unknown XML entity symbol name \"e\" found"},
    {"<a b='<'/>", "Character \"<\" cannot be used in the values of attributes"},
    {"<a b=", "The value of the attribute is expected"},
    {"<a b= ", "The value of the attribute is expected"},
    {"<a b=1/>", "Line constant expected"},
    {"<a", "The determination of the element is not completed"},
    {"<a=", "Invalid symbol in the name of the element"},
    {"<a\"/>", "Invalid symbol in the name of the element"},
    {"<1a/>", "Name must start with letter or \" _\""},
    {"< a/>", "Name must start with letter or \" _\""},
    {"<?", "Name must start with letter or \" _\""},
    {"<? x?>", "Name must start with letter or \" _\""},
    {"<a>& </a>", "Name must start with letter or \" _\""},
    {"<a>&", "\"#\" or XML entity symbol name expected"},
    {"<a b='&", "\"#\" or XML entity symbol name expected"},
    {"<a>&#", "Number expected"},
    {"<a>&#;</a>", "Number expected"},
    {"<a>&#X41;</a>", "Number expected"},
    {"<a>&#x;</a>", "Hexadecimal number expected"},
    {"<a>&#x", "Hexadecimal number expected"},
    {"<a>&nbsp;</a>", "Unknown XML entity symbol name \"nbsp\" found"},
    {"<a>&Amp;</a>", "Unknown XML entity symbol name \"Amp\" found"},
    {"<?xml version='1.0' encoding='UTF-16'?><a/>", "Encoding \"UTF-16\" is not supported"},
};

// The error a load raises, from a string or from a stream; none without an error.
std::optional<EXmlError> errorOf(const std::string& xml, bool fromStream) {
    try {
        if (fromStream) {
            std::istringstream stream(xml);
            NewXmlDocument()->LoadFromStream(stream);
        } else {
            XmlDocumentFromText(xml);
        }
    } catch (const EXmlError& error) {
        return error;
    }
    return std::nullopt;
}

std::string messageOf(const std::string& xml, bool fromStream) {
    const std::optional<EXmlError> error = errorOf(xml, fromStream);
    return error ? error->what() : "(no error)";
}

TEST(XmlParserErrors, EachMalformedInputHasItsMessage) {
    for (const ErrorCase& c : kErrors) {
        EXPECT_EQ(messageOf(c.xml, false), c.message) << c.xml;
        EXPECT_EQ(messageOf(c.xml, true), c.message) << c.xml << " (stream)";
    }
}

TEST(XmlParserErrors, TheSameMessagesAfterADecodingDeclaration) {
    const std::string declaration = "<?xml version='1.0' encoding='windows-1252'?>";
    for (const ErrorCase& c : kErrors) {
        const std::string xml = c.xml;
        if (xml.rfind("<?", 0) == 0) {
            continue;
        }
        EXPECT_EQ(messageOf(declaration + xml, false), c.message) << c.xml;
    }
}

struct PositionCase {
    const char* what;
    std::string xml;
    std::int64_t line;
    std::int64_t column;
};

// Where the error was found, or (0, 0) without an error.
std::pair<std::int64_t, std::int64_t> positionOf(const std::string& xml, bool fromStream) {
    const std::optional<EXmlError> error = errorOf(xml, fromStream);
    return error ? std::pair(error->Line(), error->Column())
                 : std::pair<std::int64_t, std::int64_t>{0, 0};
}

std::string manyLines(const std::string& declaration) {
    std::string xml = declaration + "<r>\n";
    for (int i = 0; i < 100000; ++i) {
        xml += "<a t='\xD6\xD0'/>\n";  // a Chinese character in GBK
    }
    return xml + "<b x=1/></r>";
}

TEST(XmlParserErrors, EachErrorKnowsItsLineAndColumn) {
    const std::string gbk = "<?xml version='1.0' encoding='GBK'?>";
    const PositionCase cases[] = {
        {"at the end of the input", "<a b='1'", 1, 9},
        {"a closing tag of another name", "<a>\n  <b>\n</a>", 3, 3},
        {"after a declaration that decodes", gbk + "\n<a t='x'>\n  <b x=1/>", 3, 8},
        {"Chinese characters count one each", gbk + "<a t='\xD6\xD0\xCE\xC4' x=1/>", 1,
         13 + static_cast<std::int64_t>(gbk.size())},
        {"a byte order mark takes no column", "\xEF\xBB\xBF<a b=1/>", 1, 6},
        {"CR LF ends a line", "<a>\r\n<b x=1/>", 2, 6},
        {"a tab is one column", "\t<a x=1/>", 1, 7},
        {"the input ends inside an element", "<r>\n<a>\n", 3, 1},
        {"many windows of raw bytes", manyLines(""), 100002, 6},
        {"many windows of decoded bytes", manyLines(gbk), 100002, 6},
    };
    for (const PositionCase& c : cases) {
        const std::pair<std::int64_t, std::int64_t> expected{c.line, c.column};
        EXPECT_EQ(positionOf(c.xml, false), expected) << c.what;
        EXPECT_EQ(positionOf(c.xml, true), expected) << c.what << " (stream)";
    }
}

TEST(XmlParserErrors, ErrorsOfOtherKindsHaveNoPosition) {
    try {
        NewXmlElement("a")->ChildNodes()->Item(3);
        ADD_FAILURE() << "no error";
    } catch (const EXmlError& error) {
        EXPECT_FALSE(error.HasPosition());
        EXPECT_EQ(error.Line(), 0);
    }
}

}  // namespace
}  // namespace guide::xml
