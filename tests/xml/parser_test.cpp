// The text parser: a table of inputs with their trees, and the declaration's rules.
#include <gtest/gtest.h>

#include <sstream>

#include "xml/dump.h"
#include "xml/xml.h"
#include "xml_test_util.h"

namespace guide::xml {
namespace {

std::string dumpOf(std::string_view xml, bool preserve = false) {
    XmlDocumentPtr document = NewXmlDocument();
    document->SetPreserveWhiteSpace(preserve);
    document->LoadXml(xml);
    return XmlDumpChildren(document);
}

struct TreeCase {
    const char* name;
    const char* xml;
    const char* tree;
};

const TreeCase kTrees[] = {
    {"empty input", "", ""},
    {"blanks only", " \r\n\t ", ""},
    {"empty element", "<a/>", "E a\n/\n"},
    {"element with blank before slash", "<a />", "E a\n/\n"},
    {"closing tag with blank", "<a></a >", "E a\n/\n"},
    {"text", "<a> x y </a>", "E a\n  T x y\n/\n"},
    {"attributes in both quotes", "<a x='1' y=\"2\" z = '3'/>",
     "E a\n  A x=1\n  A y=2\n  A z=3\n/\n"},
    {"attribute value kept as written", "<a v=' p\tq\r\nr '/>", "E a\n  A v= p\\tq\\r\\nr \n/\n"},
    {"attribute given twice", "<a b='1' c='x' b='2'/>", "E a\n  A b=2\n  A c=x\n/\n"},
    {"references in text", "<a>x&lt;y&#65;&#x42;</a>", "E a\n  T x<yAB\n/\n"},
    {"all named entities", "<a v='&amp;&quot;&lt;&gt;&apos;'>&amp;&quot;&apos;</a>",
     "E a\n  A v=&\"<>'\n  T &\"'\n/\n"},
    {"quotes of the other kind", "<a v='\"' w=\"'\"/>", "E a\n  A v=\"\n  A w='\n/\n"},
    {"nested elements", "<a><b><c>t</c></b><d/></a>",
     "E a\n  E b\n    E c\n      T t\n    /\n  /\n  E d\n  /\n/\n"},
    {"comment keeps its blanks", "<a><!-- c --></a>", "E a\n  M  c \n/\n"},
    {"comment with double dash", "<!--a--b-->", "M a--b\n"},
    {"comment ending in dash", "<!--x--->", "M x-\n"},
    {"cdata", "<a><![CDATA[ <b>&amp; ]]></a>", "E a\n  C  <b>&amp; \n/\n"},
    {"cdata ending in bracket", "<a><![CDATA[x]]]></a>", "E a\n  C x]\n/\n"},
    {"processing instruction", "<?pi  x?>", "P pi   x\n"},
    {"processing instruction without data", "<?pi?>", "P pi\n"},
    {"upper-case XML target is ordinary", "<?XML version='1.0'?><a/>",
     "P XML  version='1.0'\nE a\n/\n"},
    {"declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone='yes'?><a/>",
     "P xml\n  A version=1.0\n  A encoding=UTF-8\n  A standalone=yes\nE a\n/\n"},
    {"doctype skipped", "<!DOCTYPE a SYSTEM 'x'><a/>", "E a\n/\n"},
    {"doctype with an internal subset",
     "<!DOCTYPE a [<!ENTITY e 'v>]'><!-- ]> ' --><?p ]>?><!ELEMENT a ANY>]><a/>", "E a\n/\n"},
    {"doctype literal with a bracket", "<!DOCTYPE a SYSTEM \"x[y\"><a/>", "E a\n/\n"},
    {"top-level closing tag stops", "<a/></x>rest<b/>", "E a\n/\n"},
    {"two top-level elements kept", "<a/><b/>", "E a\n/\nE b\n/\n"},
    {"stray top-level text", "x<a/>y", "T x\nE a\n/\nT y\n"},
    {"names with punctuation", "<a-b.c:d _e='1'/>", "E a-b.c:d\n  A _e=1\n/\n"},
    {"control bytes are blanks", "<a>\x01x\x02</a>", "E a\n  T x\n/\n"},
    {"markup ends at input end", "<a/><", "E a\n/\n"},
    {"bang at input end", "<a/><!", "E a\n/\n"},
    {"bytes from 0x80 in text", "<a>\xE4\xB8\xAD</a>", "E a\n  T \xE4\xB8\xAD\n/\n"},
};

TEST(XmlParser, TreesOfInputs) {
    for (const TreeCase& c : kTrees) {
        EXPECT_EQ(dumpOf(c.xml), c.tree) << c.name;
    }
}

TEST(XmlParser, PreserveWhiteSpaceKeepsBlankTexts) {
    EXPECT_EQ(dumpOf("<a>  </a>"), "E a\n/\n");
    EXPECT_EQ(dumpOf("<a>  </a>", true), "E a\n  T   \n/\n");
    EXPECT_EQ(dumpOf("<a> x </a>", true), "E a\n  T  x \n/\n");
}

TEST(XmlParser, ParsedAttributesAndTextsAreStrings) {
    XmlDocumentPtr document = XmlDocumentFromText("<a n='5'>7</a>");
    XmlNodePtr a = document->DocumentElement();
    EXPECT_EQ(a->AttrType("n"), vt::kString);
    EXPECT_EQ(a->ChildNodes()->Item(0)->DataType(), vt::kString);
}

TEST(XmlParser, LoadingDropsEarlierContent) {
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    document->LoadXml("<b/>");
    EXPECT_EQ(XmlDumpChildren(document), "E b\n/\n");
    EXPECT_THROW(document->LoadXml("<c><d/>"), EXmlError);
    // The nodes completed before the error stay.
    EXPECT_EQ(XmlDumpChildren(document), "E c\n  E d\n  /\n/\n");
}

TEST(XmlDeclaration, SetsEncodingAndVersion) {
    struct Case {
        const char* xml;
        const char* encoding;
        const char* version;
    };
    const Case cases[] = {
        {"<a/>", "UTF-8", "V1.0"},
        {"<?xml version='1.0'?><a/>", "UTF-8", "1.0"},
        {"<?xml version='1.1' encoding='utf-8'?><a/>", "utf-8", "1.1"},
        {"<?xml version='1.0' encoding='gbk'?><a/>", "gbk", "1.0"},
        {"<?xml encoding=''?><a/>", "UTF-8", "V1.0"},
        {"<a><?xml version='2.0' encoding='GBK'?></a>", "UTF-8", "V1.0"},
    };
    for (const Case& c : cases) {
        XmlDocumentPtr document = XmlDocumentFromText(c.xml);
        EXPECT_EQ(document->Encoding(), c.encoding) << c.xml;
        EXPECT_EQ(document->Version(), c.version) << c.xml;
    }
}

TEST(XmlDeclaration, UnsupportedEncodingsAreRefused) {
    for (const char* name : {"UTF-16", "utf-32", "latin1", "x"}) {
        try {
            XmlDocumentFromText(std::string("<?xml version='1.0' encoding='") + name + "'?><a/>");
            ADD_FAILURE() << name;
        } catch (const EXmlError& error) {
            EXPECT_EQ(error.what(), std::string("Encoding \"") + name + "\" is not supported");
        }
    }
}

TEST(XmlDeclaration, AByteOrderMarkBeforeItIsTopLevelText) {
    test::InternalCodePage utf8(65001);
    XmlDocumentPtr document = XmlDocumentFromText("\xEF\xBB\xBF<?xml version='1.0'?><a/>");
    EXPECT_EQ(XmlDumpChildren(document), "T \xEF\xBB\xBF\nP xml\n  A version=1.0\nE a\n/\n");
    EXPECT_EQ(document->DocumentElement()->NodeName(), "a");
}

TEST(XmlDeclaration, DecodesFromTheByteAfterIt) {
    test::InternalCodePage utf8(65001);
    // The GBK bytes of "中" before the declaration are taken as they are, after it decoded.
    const std::string xml = "<?a \xD6\xD0?><?xml version='1.0' encoding='GBK'?><b>\xD6\xD0</b>";
    XmlDocumentPtr document = XmlDocumentFromText(xml);
    EXPECT_EQ(
        XmlDumpChildren(document),
        "P a  \xD6\xD0\nP xml\n  A version=1.0\n  A encoding=GBK\nE b\n  T \xE4\xB8\xAD\n/\n");
}

TEST(XmlDeclaration, ASecondDeclarationInsideAnElementSwitchesAgain) {
    test::InternalCodePage utf8(65001);
    const std::string xml =
        "<?xml version='1.0' encoding='GBK'?><r>\xD6\xD0<?xml encoding='windows-1252'?>\xE9"
        "<x>\xE9</x></r>";
    XmlDocumentPtr document = XmlDocumentFromText(xml);
    EXPECT_EQ(document->Encoding(), "GBK");
    EXPECT_EQ(XmlDumpNode(document->DocumentElement()),
              "E r\n  T \xE4\xB8\xAD\n  P xml\n    A encoding=windows-1252\n  T \xC3\xA9\n"
              "  E x\n    T \xC3\xA9\n  /\n/\n");
}

TEST(XmlDeclaration, StreamsSwitchAtTheSameByte) {
    test::InternalCodePage utf8(65001);
    // Long enough that the switch and the decoded text cross the stream's read buffer.
    std::string body;
    for (int i = 0; i < 40000; ++i) {
        body += "<t>\xD6\xD0\xCE\xC4</t>";
    }
    const std::string xml = "<?xml version='1.0' encoding='gbk'?><r>" + body +
                            "<?xml encoding='iso-8859-1'?><e>\xE9</e></r>";
    XmlDocumentPtr fromText = XmlDocumentFromText(xml);
    std::istringstream stream(xml);
    XmlDocumentPtr fromStream = NewXmlDocument();
    fromStream->LoadFromStream(stream);
    const std::string tree = XmlDumpChildren(fromText);
    EXPECT_EQ(XmlDumpChildren(fromStream), tree);
    XmlNodeListPtr children = fromText->DocumentElement()->ChildNodes();
    EXPECT_EQ(children->Count(), 40002);
    EXPECT_EQ(children->Item(39999)->Text(), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(children->Last()->Text(), "\xC3\xA9");
}

TEST(XmlLoading, FromStreamsAndFiles) {
    std::istringstream stream("<a>s</a>");
    XmlDocumentPtr document = NewXmlDocument();
    document->LoadFromStream(stream);
    EXPECT_EQ(XmlDumpChildren(document), "E a\n  T s\n/\n");
    document = XmlDocumentFromFile(test::dataPath("guide_utf8.xml"));
    EXPECT_EQ(document->DocumentElement()->NodeName(), "Guide");
}

TEST(XmlLoading, AFileThatCannotBeOpenedRaises) {
    try {
        XmlDocumentFromFile(test::dataPath("missing.xml"));
        ADD_FAILURE();
    } catch (const EXmlError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"", 0), 0u) << error.what();
    }
}

TEST(XmlLoading, AFourteenByteSignatureAloneIsText) {
    try {
        XmlDocumentFromText("< binary-xml >");
        ADD_FAILURE();
    } catch (const EXmlError& error) {
        EXPECT_STREQ(error.what(), "Name must start with letter or \" _\"");
    }
}

}  // namespace
}  // namespace guide::xml

namespace guide::xml {
namespace {

TEST(XmlParserPositions, NodesKnowWhereTheyBeganWhenAsked) {
    const std::string text =
        "<?xml version='1.0' encoding='GBK'?>\n<Guide>\n  <Forms>\n    <Form ID='\xD6\xD0'/>"
        "<Form/>\n  </Forms>\n  stray text\n  <!--c--><![CDATA[d]]>\n</Guide>";
    for (const bool fromStream : {false, true}) {
        XmlDocumentPtr document = NewXmlDocument();
        document->SetKeepPositions(true);
        if (fromStream) {
            std::istringstream stream(text);
            document->LoadFromStream(stream);
        } else {
            document->LoadXml(text);
        }
        XmlNodePtr guide = document->DocumentElement();
        XmlNodeListPtr children = guide->ChildNodes();
        XmlNodeListPtr forms = children->Item(0)->ChildNodes();
        EXPECT_EQ(document->PositionOf(document->ChildNodes()->Item(0)), (TXmlPosition{1, 1}));
        EXPECT_EQ(document->PositionOf(guide), (TXmlPosition{2, 1}));
        EXPECT_EQ(document->PositionOf(children->Item(0)), (TXmlPosition{3, 3}));
        EXPECT_EQ(document->PositionOf(forms->Item(0)), (TXmlPosition{4, 5}));
        EXPECT_EQ(document->PositionOf(forms->Item(1)), (TXmlPosition{4, 19}));
        EXPECT_EQ(document->PositionOf(children->Item(1)), (TXmlPosition{6, 3}));
        EXPECT_EQ(document->PositionOf(children->Item(2)), (TXmlPosition{7, 3}));
        EXPECT_EQ(document->PositionOf(children->Item(3)), (TXmlPosition{7, 11}));
        EXPECT_FALSE(document->PositionOf(guide->AppendElement("Made")).Known());
    }
    XmlDocumentPtr plain = XmlDocumentFromText(text);
    EXPECT_FALSE(plain->PositionOf(plain->DocumentElement()).Known());
}

}  // namespace
}  // namespace guide::xml
