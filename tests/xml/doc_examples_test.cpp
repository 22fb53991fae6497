// Runs every example of docs/xml-library.md, and checks that the document shows them as they
// are here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "xml/xml.h"

namespace guide::xml {
namespace {

// A file that cannot be opened gives an empty string and no error. For the document, the fixed
// number of examples below then makes the test fail.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The lines without their indentation, empty lines left out.
std::string normalised(const std::string& text) {
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
        // Only spaces count as indentation, and a line of nothing but spaces is dropped. Comments
        // and trailing spaces are kept, so they take part in the comparison.
        const std::size_t start = line.find_first_not_of(' ');
        if (start != std::string::npos) {
            out += line.substr(start) + "\n";
        }
    }
    return out;
}

TEST(XmlDocExamples, EveryExampleOfTheDocumentIsHere) {
    const std::string document = fileText(GUIDE_SOURCE_DIR "/docs/xml-library.md");
    const std::string here =
        normalised(fileText(GUIDE_SOURCE_DIR "/tests/xml/doc_examples_test.cpp"));
    int examples = 0;
    for (std::size_t at = document.find("```cpp\n"); at != std::string::npos;
         at = document.find("```cpp\n", at)) {
        // Skips the 7 characters of the opening fence and its line break. After the comparison the
        // search goes on behind the closing fence.
        at += 7;
        const std::size_t end = document.find("```", at);
        // An unclosed block has to end the test here: npos + 3 wraps round to 2, and the loop
        // would search the document from its start again, without end.
        ASSERT_NE(end, std::string::npos);
        const std::string example = document.substr(at, end - at);
        // The example has to appear as one unbroken run of lines. A comment or line added inside a
        // test body below breaks the match, so the document and the test must be changed together;
        // notes belong above the tests.
        EXPECT_NE(here.find(normalised(example)), std::string::npos) << example;
        ++examples;
        at = end + 3;
    }
    // The exact number guards against a loop that finds nothing and so checks nothing. It matches
    // the eight tests below and changes when an example is added or removed.
    EXPECT_EQ(examples, 8);
}

// clang-format off
TEST(XmlDocExamples, Loading) {
    XmlDocumentPtr document = XmlDocumentFromText(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Guide ID=\"g1\"><Step ID=\"s1\">Hello</Step><Step ID=\"s2\"/></Guide>");
    XmlNodePtr root = document->DocumentElement();
    EXPECT_EQ(root->NodeName(), "Guide");
    EXPECT_EQ(root->AttrText("ID"), "g1");
    EXPECT_EQ(root->ChildNodes()->Count(), 2);
    EXPECT_EQ(root->ChildNodes()->NamedItem("Step")->Text(), "Hello");
    EXPECT_EQ(document->Encoding(), "UTF-8");
}

// The comment is the second child of a, after b, hence index 1. ChildText finds b by name,
// whatever its position.
TEST(XmlDocExamples, LoadingFromAStream) {
    std::istringstream stream("<a><b>x</b><!-- note --></a>");
    XmlDocumentPtr document = NewXmlDocument();
    document->LoadFromStream(stream);
    XmlNodePtr a = document->DocumentElement();
    EXPECT_EQ(a->ChildNodes()->Item(1)->NodeType(), nt::kComment);
    EXPECT_EQ(a->ChildText("b"), "x");
}

// A backslash separates the steps of a path, and "@" in Value names an attribute. The children end
// up as first, window, the comment and mode; removing first and the comment leaves the 2 counted
// at the end.
TEST(XmlDocExamples, WalkingAndEditing) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->NewDocument("1.0", "UTF-8", "config");
    XmlElementPtr window = root->AppendElement("window");
    window->SetAttrText("title", "Main");
    window->AppendElement("size")->SetText("800x600");
    root->AppendComment(" generated ");
    root->InsertElement("first", 0);

    EXPECT_EQ(root->SelectNode("window\\size")->Text(), "800x600");
    EXPECT_EQ(root->SelectNode("window")->Value("@title").ToText(), "Main");
    EXPECT_EQ(root->ChildNodes()->First()->NodeName(), "first");
    EXPECT_EQ(window->Path(), "config\\window");

    root->SetChildText("mode", "fast");  // takes the child mode, or appends it
    EXPECT_EQ(root->ChildText("mode", "slow"), "fast");
    root->RemoveChild(root->SelectNode("first"));
    document->RemoveComments(root);
    EXPECT_EQ(root->ChildNodes()->Count(), 2);
}

// Dates are counted in days, so 45356.5 is noon of day 45356. Writing turns each value into text,
// and the typed getters convert it back after parsing. The width 6 sets the number of hex digits.
// Where an attribute is absent, as with "missing" and "kind", the last argument is returned.
TEST(XmlDocExamples, TypedAttributes) {
    XmlElementPtr item = NewXmlElement("item");
    item->SetAttrInt("count", 12);
    item->SetAttrBool("enabled", true);
    item->SetAttrFloat("ratio", 1.5);
    item->SetAttrDateTime("stamp", 45356.0 + 0.5);  // 2024-03-05 12:00:00
    item->SetAttrHex("color", 0xFF8000, 6);
    EXPECT_EQ(item->Xml(), "\r\n<item count=\"12\" enabled=\"1\" ratio=\"1.50000000000000E+0000\" "
                           "stamp=\"2024-03-05T12-00-00\" color=\"FF8000\"/>");

    XmlDocumentPtr parsed = XmlDocumentFromText(item->Xml());
    XmlNodePtr back = parsed->DocumentElement();
    EXPECT_EQ(back->AttrInt("count", 0), 12);
    EXPECT_TRUE(back->AttrBool("enabled", false));
    EXPECT_EQ(back->AttrFloat("ratio", 0), 1.5);
    EXPECT_EQ(back->AttrDateTime("stamp", 0), 45356.5);
    EXPECT_EQ(back->AttrHex("color", 0), 0xFF8000);
    EXPECT_EQ(back->AttrInt("missing", -1), -1);
    EXPECT_EQ(back->AttrChoice("kind", {"small", "large"}, 0), 0);
}

// The line break stands at offset 76, directly after the first full line, and BinaryText has to
// pass over it to return the same 100 bytes. A CDATA section cannot contain "]]>", so the text is
// split inside that mark. SetTextAsCData replaces the earlier content, which is why only the two
// sections are counted.
TEST(XmlDocExamples, BinaryText) {
    XmlElementPtr blob = NewXmlElement("blob");
    const std::string bytes(100, '\x7F');
    blob->SetBinaryText(bytes.data(), static_cast<std::int32_t>(bytes.size()), 76);
    EXPECT_EQ(blob->Text().substr(76, 2), "\r\n");  // lines of 76 characters
    EXPECT_EQ(blob->BinaryText(), bytes);
    blob->SetTextAsCData("a]]>b");  // two sections: "a]" and "]>b"
    EXPECT_EQ(blob->ChildNodes()->Count(), 2);
}

// By default each element starts on its own line, indented by two spaces per level, but one that
// holds only text stays on a single line. With PreserveWhiteSpace set, the writer adds no line
// breaks or indentation of its own.
TEST(XmlDocExamples, SavingAsText) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->NewDocument("1.0", "GBK", "root");
    root->AppendElement("a")->SetAttrText("x", "1");
    root->AppendElement("b")->SetText("word");
    std::string text;
    document->SaveToText(text);
    EXPECT_EQ(text,
              "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<root>\r\n  <a x=\"1\"/>\r\n"
              "  <b>word</b>\r\n</root>");
    document->SetPreserveWhiteSpace(true);
    EXPECT_EQ(document->Xml(),
              "<?xml version=\"1.0\" encoding=\"GBK\"?><root><a x=\"1\"/><b>word</b></root>");
}

// Unlike the text form, the binary form keeps the type of each value: n comes back as a 32-bit
// integer and when as a date. Flag 1 changes only how strings are stored, so both forms give the
// same text.
TEST(XmlDocExamples, BinaryForm) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->AppendElement("r");
    root->SetAttrInt("n", 7);
    root->AppendElement("when")->SetTypedValue(TXmlValue::Date(45356.5));
    const std::string bytes = document->BinaryXml();
    EXPECT_EQ(bytes.substr(0, 14), "< binary-xml >");

    XmlDocumentPtr back = XmlDocumentFromText(bytes);  // any loader recognises the signature
    EXPECT_EQ(back->DocumentElement()->AttrType("n"), vt::kInt32);
    EXPECT_EQ(back->DocumentElement()->SelectNode("when")->DataType(), vt::kDate);

    std::ostringstream wide;
    document->SaveBinary(wide, 1);  // flag bit 0: names and comments as UTF-16
    EXPECT_EQ(XmlDocumentFromText(wide.str())->Xml(), document->Xml());
}

// The innermost open element decides which end tag is expected, so the message names b and not a.
// Without ADD_FAILURE the test would pass if nothing were thrown.
TEST(XmlDocExamples, Errors) {
    try {
        XmlDocumentFromText("<a><b></a>");
        ADD_FAILURE() << "no error";
    } catch (const EXmlError& error) {
        EXPECT_STREQ(error.what(), "Text \"b\" expected");
    }
}

// clang-format on

}  // namespace
}  // namespace guide::xml
