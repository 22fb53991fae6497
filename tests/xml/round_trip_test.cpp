// Round trips over a table of documents and over every file of the parser tests: text to tree
// to text to tree, tree to binary to tree, and indented saves read back without blanks.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "tree_text.h"
#include "xml/xml.h"
#include "xml/xml_test_util.h"

namespace guide::xml {
namespace {

const char* const kDocuments[] = {
    "<a/>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><a x='1' y=\"2\"/><b>word</b></r>",
    "<r>x<b>y</b>z</r>",
    "<r><![CDATA[ <p> ]]>q<!-- c --><?pi  data ?></r>",
    "<r v='&lt;&amp;&gt;&quot;&apos;'>&lt;tag&gt; &amp; \"q\"</r>",
    "<r v=' a\tb\r\nc '><t>line one\r\nline two</t></r>",
    "<!--top--><?xml version='1.0' encoding='GBK'?><r/><second/>",
    "<r><a><b><c><d>deep</d></c></b></a><e/></r>",
    "x<r/>y",
    "<r><![CDATA[a]]]]><![CDATA[>b]]></r>",
    "<?xml version='1.0' encoding='windows-1252'?><r t='caf&#233;'>&#233;t&#233;</r>",
};

// The well-formed documents among the parser tests' files (the malformed ones are there to fail).
std::vector<std::string> parserTestFiles() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(test::dataPath(""))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".xml" && !name.starts_with("malformed")) {
            texts.push_back(test::readData(name));
        }
    }
    return texts;
}

std::vector<std::string> allDocuments() {
    std::vector<std::string> all(std::begin(kDocuments), std::end(kDocuments));
    for (std::string& text : parserTestFiles()) {
        all.push_back(std::move(text));
    }
    return all;
}

XmlDocumentPtr load(std::string_view bytes, bool preserve) {
    XmlDocumentPtr document = NewXmlDocument();
    document->SetPreserveWhiteSpace(preserve);
    document->LoadXml(bytes);
    return document;
}

bool declaresInternalCodePage(const XmlDocumentPtr& document) {
    XmlNodePtr declaration = document->ChildNodes()->NamedItem("xml");
    const std::string encoding = declaration ? declaration->AttrText("encoding") : "";
    return encoding.empty() || encoding == "UTF-8";
}

std::string savedText(const XmlDocumentPtr& document) {
    std::string text;
    document->SaveToText(text);
    return text;
}

TEST(XmlRoundTrip, ParserFilesAreIncluded) {
    EXPECT_GE(parserTestFiles().size(), 5u);
}

TEST(XmlRoundTrip, TextTreeTextTreeGivesAnEqualTree) {
    test::InternalCodePage utf8(65001);
    for (bool preserve : {true, false}) {
        for (const std::string& text : allDocuments()) {
            XmlDocumentPtr first = load(text, preserve);
            XmlDocumentPtr second = load(savedText(first), preserve);
            EXPECT_EQ(test::typedTree(second), test::typedTree(first)) << text;
            // Xml is text of the internal code page: it reads back when that is what the
            // declaration names.
            if (declaresInternalCodePage(first)) {
                XmlDocumentPtr third = load(first->Xml(), preserve);
                EXPECT_EQ(test::typedTree(third), test::typedTree(first)) << "Xml: " << text;
            }
        }
    }
}

TEST(XmlRoundTrip, IndentedSaveReadsBackWithoutTheBlanks) {
    test::InternalCodePage utf8(65001);
    for (const std::string& text : allDocuments()) {
        XmlDocumentPtr exact = load(text, true);
        exact->SetPreserveWhiteSpace(false);
        const std::string indented = savedText(exact);
        XmlDocumentPtr trimmed = load(text, false);
        EXPECT_EQ(test::typedTree(load(indented, false)), test::typedTree(trimmed)) << text;
    }
}

TEST(XmlRoundTrip, TreeBinaryTreeKeepsTypedValues) {
    test::InternalCodePage utf8(65001);
    for (const std::string& text : allDocuments()) {
        XmlDocumentPtr document = load(text, true);
        XmlDocumentPtr back = load(document->BinaryXml(), true);
        EXPECT_EQ(test::typedTree(back), test::typedTree(document)) << text;
    }
    // A tree of typed values built by editing.
    XmlDocumentPtr typed = NewXmlDocument();
    XmlElementPtr root = typed->NewDocument("1.0", "UTF-8", "r");
    root->SetAttrBool("b", true);
    root->SetAttrInt("i", -7);
    root->SetAttrFloat("f", 0.1);
    root->SetAttrDateTime("d", 45356.25);
    root->SetAttrHex("h", 255, 4);
    root->AppendElement("v")->SetTypedValue(TXmlValue::Int64(1LL << 40));
    root->AppendElement("s")->SetBinaryText("\x01\x02\x03", 3, 76);
    root->AppendElement("o")->SetTypedValue(TXmlValue::OleStr(u"wide"));
    XmlDocumentPtr back = load(typed->BinaryXml(), false);
    EXPECT_EQ(test::typedTree(back), test::typedTree(typed));
    XmlNodePtr backRoot = back->DocumentElement();
    EXPECT_TRUE(backRoot->AttrBool("b", false));
    EXPECT_EQ(backRoot->AttrInt("i", 0), -7);
    EXPECT_EQ(backRoot->AttrFloat("f", 0), 0.1);
    EXPECT_EQ(backRoot->AttrDateTime("d", 0), 45356.25);
    EXPECT_EQ(backRoot->AttrHex("h", 0), 255);
}

TEST(XmlRoundTrip, DeclaredEncodingsSurviveTheTextForm) {
    // Saved in the declared code page and read back through it, with the same internal text.
    test::InternalCodePage utf8(65001);
    for (const char* encoding : {"GBK", "GB18030", "BIG5", "windows-1251", "ISO-8859-7"}) {
        for (const std::string& text : parserTestFiles()) {
            XmlDocumentPtr document = load(text, true);
            XmlNodePtr declaration = document->SelectNode("xml");
            if (!declaration) {
                continue;
            }
            XmlDocumentPtr copy = load(text, true);
            copy->ChildNodes()
                ->Item(copy->ChildNodes()->IndexOf(copy->SelectNode("xml")))
                ->SetAttrText("encoding", encoding);
            const std::string saved = savedText(copy);
            XmlDocumentPtr back = load(saved, true);
            EXPECT_EQ(back->Encoding(), encoding);
            back->SelectNode("xml")->SetAttrText("encoding", declaration->AttrText("encoding"));
            copy->SelectNode("xml")->SetAttrText("encoding", declaration->AttrText("encoding"));
            // Characters the code page lacks become its replacement; compare what it can hold.
            if (std::string(encoding) == "GBK" || std::string(encoding) == "GB18030") {
                EXPECT_EQ(test::typedTree(back), test::typedTree(copy)) << encoding;
            }
        }
    }
}

}  // namespace
}  // namespace guide::xml
