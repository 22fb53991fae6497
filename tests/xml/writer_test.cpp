// The text form of nodes and lists, and saving in the declared encoding.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "xml/xml.h"
#include "xml/xml_test_util.h"

namespace guide::xml {
namespace {

// The example tree: declaration, root with a (x=1, empty) and b (the text word).
XmlDocumentPtr exampleDocument(bool preserve) {
    XmlDocumentPtr document = NewXmlDocument();
    document->SetPreserveWhiteSpace(preserve);
    XmlElementPtr root = document->NewDocument("", "", "root");
    root->AppendElement("a")->SetAttrText("x", "1");
    root->AppendElement("b")->AppendText("word");
    return document;
}

TEST(XmlWriter, IndentedExampleGivesFiveLines) {
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n  <a x=\"1\"/>\r\n  "
        "<b>word</b>\r\n</root>";
    XmlDocumentPtr document = exampleDocument(false);
    EXPECT_EQ(document->Xml(), expected);
    std::string saved;
    document->SaveToText(saved);
    EXPECT_EQ(saved, expected);
}

TEST(XmlWriter, CompactExampleHasNoBreaks) {
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><a x=\"1\"/><b>word</b></root>";
    XmlDocumentPtr document = exampleDocument(true);
    EXPECT_EQ(document->Xml(), expected);
    std::string saved;
    document->SaveToText(saved);
    EXPECT_EQ(saved, expected);
}

struct FormCase {
    const char* name;
    const char* xml;      // parsed with PreserveWhiteSpace, so the tree is exact
    const char* compact;  // Xml of the document element
};

const FormCase kForms[] = {
    {"empty element", "<a/>", "<a/>"},
    {"escaped attribute", "<a v='a&quot;b&amp;c&apos;d'/>", "<a v=\"a&quot;b&amp;c'd\"/>"},
    {"escaped text", "<a>&lt;x&gt; &amp; \"q\" 'p'</a>",
     "<a>&lt;x&gt; &amp; &quot;q&quot; 'p'</a>"},
    {"line breaks kept in attributes", "<a v='1&#13;&#10;2'/>", "<a v=\"1\r\n2\"/>"},
    {"comment", "<a><!-- c --></a>", "<a><!-- c --></a>"},
    {"cdata", "<a><![CDATA[<x>&]]></a>", "<a><![CDATA[<x>&]]></a>"},
    {"processing instruction with data", "<a><?pi x?></a>", "<a><?pi x?></a>"},
    {"processing instruction without data", "<a><?pi?></a>", "<a><?pi?></a>"},
    {"nested", "<a><b><c>t</c></b>u</a>", "<a><b><c>t</c></b>u</a>"},
};

TEST(XmlWriter, CompactFormsOfEachKind) {
    for (const FormCase& c : kForms) {
        XmlDocumentPtr document = NewXmlDocument();
        document->SetPreserveWhiteSpace(true);
        document->LoadXml(c.xml);
        EXPECT_EQ(document->DocumentElement()->Xml(), c.compact) << c.name;
    }
}

// A section whose text holds its own terminator would end early, and what follows would be read
// as markup: it is written as two that read back as two. A comment gets a blank between two
// dashes and after a last one, which every reader accepts; it reads back as one comment.
TEST(XmlWriter, TextHoldingItsTerminatorIsSplit) {
    struct Case {
        bool comment;
        const char* text;
        const char* written;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {false, "a]]>b", "<r><![CDATA[a]]]><![CDATA[]>b]]></r>", {"a]", "]>b"}},
        {true, "a--><x/>", "<r><!--a- -><x/>--></r>", {"a- -><x/>"}},
        {true, "-->-->", "<r><!--- ->- ->--></r>", {"- ->- ->"}},
        {true, "a--b->c-", "<r><!--a- -b->c- --></r>", {"a- -b->c- "}},
        {true, "-", "<r><!--- --></r>", {"- "}},
        {true, "a---b", "<r><!--a- - -b--></r>", {"a- - -b"}},
        {true, " plain - text ", "<r><!-- plain - text --></r>", {" plain - text "}},
    };
    for (const Case& c : cases) {
        XmlDocumentPtr document = NewXmlDocument();
        document->SetPreserveWhiteSpace(true);
        XmlElementPtr root = document->NewDocument("", "", "r");
        if (c.comment) {
            root->AppendComment(c.text);
        } else {
            root->AppendCDATA(c.text);
        }
        EXPECT_EQ(root->Xml(), c.written) << c.text;
        std::string saved;
        document->SaveToText(saved);
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;

        XmlDocumentPtr back = NewXmlDocument();
        back->SetPreserveWhiteSpace(true);
        back->LoadXml(root->Xml());
        XmlNodeListPtr nodes = back->DocumentElement()->ChildNodes();
        std::vector<std::string> pieces;
        for (int i = 0; i < nodes->Count(); ++i) {
            EXPECT_EQ(nodes->Item(i)->NodeName(), c.comment ? "#comment" : "#cdata-section");
            pieces.push_back(nodes->Item(i)->Text());
        }
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST(XmlWriter, ValuesAreWrittenAsTheirTexts) {
    XmlElementPtr flag = NewXmlElement("f");
    flag->SetTypedValue(TXmlValue::Boolean(true));
    EXPECT_EQ(flag->Xml(), "\r\n<f>1</f>");
    XmlElementPtr date = NewXmlElement("d");
    // 2024-03-05 14:07:09
    date->SetTypedValue(TXmlValue::Date(45356.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0));
    EXPECT_EQ(date->Xml(), "\r\n<d>2024-03-05T14-07-09</d>");
    XmlElementPtr empty = NewXmlElement("e");
    EXPECT_EQ(empty->Xml(), "\r\n<e/>");
    XmlElementPtr null = NewXmlElement("n");
    null->SetTypedValue(TXmlValue::Null());
    EXPECT_EQ(null->Xml(), "\r\n<n>{{null}}</n>");
}

TEST(XmlWriter, IndentedElementsFollowTheirContent) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->NewDocument("", "", "r");
    XmlElementPtr multi = root->AppendElement("m");
    multi->AppendText("x");
    multi->AppendElement("c");
    multi->AppendText("z");
    XmlElementPtr lines = root->AppendElement("l");
    lines->AppendText("one\r\ntwo");
    EXPECT_EQ(root->Xml(),
              "\r\n<r>\r\n  <m>x\r\n    <c/>z\r\n  </m>\r\n  <l>one\r\ntwo\r\n  </l>\r\n</r>");
    // Saving places a closing tag after a single text child directly.
    std::string saved;
    document->SaveToText(saved);
    EXPECT_EQ(saved,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n  <m>x\r\n    <c/>z\r\n  "
              "</m>\r\n  <l>one\r\ntwo</l>\r\n</r>");
}

TEST(XmlWriter, NodeListIsTheConcatenation) {
    XmlDocumentPtr document = XmlDocumentFromText("<r><a/><!--c--><b>t</b></r>");
    EXPECT_EQ(document->DocumentElement()->ChildNodes()->Xml(), "\r\n  <a/><!--c-->\r\n  <b>t</b>");
}

// What the text form cannot hold, set by a program or read from the binary form, is refused
// before anything is written, instead of being written as markup that reads back as other nodes.
TEST(XmlWriter, WhatTextCannotHoldIsRefusedBeforeWriting) {
    const std::string injected = "r x=\"1\"><injected/";
    struct Case {
        const char* what;
        std::function<void(XmlElementPtr)> build;
        std::string error;
        bool alsoFromBinary = true;
    };
    const std::string badName =
        "The name \"" + injected + "\" is not a valid XML name: the text form cannot hold it";
    const Case cases[] = {
        {"element name", [&](XmlElementPtr r) { r->AppendElement(injected); }, badName},
        {"attribute name", [&](XmlElementPtr r) { r->SetAttrText(injected, "v"); }, badName},
        {"instruction target",
         [&](XmlElementPtr r) { r->AppendProcessingInstruction(injected, "d"); }, badName},
        {"empty name", [](XmlElementPtr r) { r->AppendElement("b")->AppendElement(""); },
         "The name \"\" is not a valid XML name: the text form cannot hold it", false},
        {"instruction data",
         [](XmlElementPtr r) { r->AppendProcessingInstruction("pi", "a?><x/>"); },
         "The data of the processing instruction \"pi\" holds \"?>\": the text form cannot hold "
         "it"},
    };
    for (const Case& c : cases) {
        XmlDocumentPtr made = NewXmlDocument();
        c.build(made->NewDocument("1.0", "UTF-8", "r"));
        std::vector<XmlDocumentPtr> documents{made};
        if (c.alsoFromBinary) {
            documents.push_back(XmlDocumentFromText(made->BinaryXml()));
        }
        for (const XmlDocumentPtr& document : documents) {
            std::ostringstream stream;
            EXPECT_EQ(test::messageOf([&] { document->SaveToStream(stream); }), c.error) << c.what;
            EXPECT_TRUE(stream.str().empty()) << c.what;
            EXPECT_EQ(test::messageOf([&] { document->DocumentElement()->Xml(); }), c.error)
                << c.what;
        }
    }
}

TEST(XmlWriter, NamesAndInstructionDataTheTextCanHoldGoRound) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->NewDocument("1.0", "UTF-8", "_r-1.x:y");
    root->SetAttrText("a.b-c", "\"<v>&");
    root->AppendProcessingInstruction("pi", "a ? > b ?");
    root->AppendComment("c-->d");
    XmlDocumentPtr fromBinary = XmlDocumentFromText(document->BinaryXml());
    for (const XmlDocumentPtr& made : {document, fromBinary}) {
        std::string saved;
        made->SaveToText(saved);
        XmlDocumentPtr back = XmlDocumentFromText(saved);
        XmlNodePtr r = back->DocumentElement();
        EXPECT_EQ(r->NodeName(), "_r-1.x:y");
        EXPECT_EQ(r->AttrText("a.b-c"), "\"<v>&");
        ASSERT_EQ(r->ChildNodes()->Count(), 2);
        // The parser keeps the blank the writer put after the target.
        EXPECT_EQ(r->ChildNodes()->Item(0)->Text(), " a ? > b ?");
        EXPECT_EQ(r->ChildNodes()->Item(1)->Text(), "c- ->d");
    }
}

TEST(XmlWriter, ParsedProcessingInstructionDataDoesNotGrow) {
    XmlDocumentPtr document = XmlDocumentFromText("<?pi  x?><a/>");
    std::string once;
    document->SaveToText(once);
    XmlDocumentPtr again = XmlDocumentFromText(once);
    std::string twice;
    again->SaveToText(twice);
    EXPECT_EQ(once, twice);
    EXPECT_EQ(once, "<?pi  x?>\r\n<a/>");
}

TEST(XmlWriter, SavesInTheDeclaredEncoding) {
    test::InternalCodePage utf8(65001);
    const std::string text = "\xE4\xB8\xAD\xE6\x96\x87";  // two Chinese characters in UTF-8
    XmlDocumentPtr plain = NewXmlDocument();
    plain->AppendElement("a")->SetText(text);
    std::string saved;
    plain->SaveToText(saved);
    EXPECT_EQ(saved, "\r\n<a>" + text + "</a>") << "no declaration: UTF-8, no byte order mark";

    XmlDocumentPtr gbk = NewXmlDocument();
    gbk->NewDocument("1.0", "GBK", "a")->SetText(text);
    gbk->SaveToText(saved);
    EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n<a>\xD6\xD0\xCE\xC4</a>");
    EXPECT_EQ(XmlDocumentFromText(saved)->DocumentElement()->Text(), text);
}

TEST(XmlWriter, UnknownEncodingRaisesBeforeWriting) {
    XmlDocumentPtr document = NewXmlDocument();
    document->NewDocument("1.0", "UTF-16", "a");
    std::ostringstream stream;
    try {
        document->SaveToStream(stream);
        FAIL() << "no error";
    } catch (const EXmlError& e) {
        EXPECT_STREQ(e.what(), "Encoding \"UTF-16\" is not supported");
    }
    EXPECT_TRUE(stream.str().empty());
}

TEST(XmlWriter, FailingStreamIsReported) {
    XmlDocumentPtr document = exampleDocument(false);
    std::ostringstream stream;
    stream.setstate(std::ios::badbit);
    EXPECT_THROW(document->SaveToStream(stream), EXmlError);
}

TEST(XmlWriter, DeepTreesAreWrittenWithoutRecursion) {
    XmlDocumentPtr document = NewXmlDocument();
    document->SetPreserveWhiteSpace(true);
    XmlNodePtr node = document;
    for (int i = 0; i < 100000; ++i) {
        node = node->AppendElement("d");
    }
    const std::string xml = document->Xml();
    EXPECT_EQ(xml.size(), 4 + 99999u * 7);
    std::string saved;
    document->SaveToText(saved);
    EXPECT_EQ(saved, xml);
}

}  // namespace
}  // namespace guide::xml
