// Every malformed input raises the parser's message, exactly.
#include <gtest/gtest.h>

#include <sstream>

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

std::string messageOf(const std::string& xml, bool fromStream) {
    try {
        if (fromStream) {
            std::istringstream stream(xml);
            NewXmlDocument()->LoadFromStream(stream);
        } else {
            XmlDocumentFromText(xml);
        }
    } catch (const EXmlError& error) {
        return error.what();
    }
    return "(no error)";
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

}  // namespace
}  // namespace guide::xml
