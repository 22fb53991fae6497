// The binary form: the example bytes, packed integers, strings, every value type, and hostile
// input.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "tree_text.h"
#include "xml/xml.h"
#include "xml/xml_test_util.h"

namespace guide::xml {
namespace {

// Takes ints because values such as 0x81 may not fit a char in a braced list. Appending byte by
// byte keeps embedded zeros, where building from a C string would stop at the first one.
std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) {
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// Gives readable output when a byte comparison fails. The cast to unsigned char matters: where
// char is signed, a byte from 0x80 up would give a negative index into kDigits.
std::string hex(std::string_view bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

using test::messageOf;

// These 14 characters open the binary form, and the four flag bytes follow at offset 14. kExample
// is built from this constant, so it has to be defined first: globals of one source file are
// initialised in order.
const std::string kSignature = "< binary-xml >";

// The element r with the attribute a="x" and the text t, written with flags 0.
const std::string kExample =
    kSignature +
    bytesOf({0x00, 0x00, 0x00, 0x00, 0x08, 0x01, 0x61, 0x01, 0x72, 0x08, 0x65, 0x6E, 0x63, 0x6F,
             0x64, 0x69, 0x6E, 0x67, 0x0E, 0x23, 0x63, 0x64, 0x61, 0x74, 0x61, 0x2D, 0x73, 0x65,
             0x63, 0x74, 0x69, 0x6F, 0x6E, 0x08, 0x23, 0x63, 0x6F, 0x6D, 0x6D, 0x65, 0x6E, 0x74,
             0x03, 0x78, 0x6D, 0x6C, 0x09, 0x23, 0x64, 0x6F, 0x63, 0x75, 0x6D, 0x65, 0x6E, 0x74,
             0x05, 0x23, 0x74, 0x65, 0x78, 0x74, 0x00, 0x01, 0x01, 0x72, 0x00, 0x01, 0x61, 0x81,
             0x00, 0x01, 0x78, 0x01, 0x02, 0x81, 0x00, 0x01, 0x74});

TEST(XmlBinary, ExampleIsWrittenByteForByte) {
    // 14 bytes of signature, 4 of flags and 75 of content. The content is the count 8 with eight
    // names, each after its length, then the document node: no attributes, one child. That child
    // is 01 (element), 72 (its name's hash), 00 (no value), one attribute 61 with type 81 00 and
    // text "x", then one child: 02 (text), type 81 00, text "t".
    ASSERT_EQ(kExample.size(), 93u);
    XmlDocumentPtr document = XmlDocumentFromText("<r a=\"x\">t</r>");
    EXPECT_EQ(hex(document->BinaryXml()), hex(kExample));
}

TEST(XmlBinary, ExampleLoadsBack) {
    // The string and the stream loader are separate entry points, so both must recognise the
    // signature and build the same tree.
    for (bool throughStream : {false, true}) {
        XmlDocumentPtr document = NewXmlDocument();
        if (throughStream) {
            std::istringstream stream(kExample);
            document->LoadFromStream(stream);
        } else {
            document->LoadXml(kExample);
        }
        XmlNodePtr root = document->DocumentElement();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->NodeName(), "r");
        EXPECT_EQ(root->AttrType("a"), vt::kString);
        EXPECT_EQ(root->AttrText("a"), "x");
        ASSERT_EQ(root->ChildNodes()->Count(), 1);
        EXPECT_EQ(root->ChildNodes()->Item(0)->NodeType(), nt::kText);
        EXPECT_EQ(root->Text(), "t");
        EXPECT_EQ(document->BinaryXml(), kExample) << "the name table is rebuilt alike";
    }
}

// The bytes of a document whose root r holds one value (or one comment).
std::string withRootValue(const TXmlValue& value) {
    XmlDocumentPtr document = NewXmlDocument();
    document->AppendElement("r")->SetTypedValue(value);
    return document->BinaryXml();
}

// A value below 0x80 is one byte. Up to 0x7EFF it is two: the high byte with its top bit set, then
// the low byte, so 300 = 0x012C becomes 81 2C and 32511 = 0x7EFF becomes FE FF. The next value,
// 0x7F00, would begin with FF, which marks the long form instead: FF and four bytes, lowest first.
TEST(XmlBinary, PackedIntegersUseTheShortestForm) {
    struct Case {
        std::int32_t length;
        std::string packed;
    };
    const Case cases[] = {
        {5, bytesOf({0x05})},
        {300, bytesOf({0x81, 0x2C})},
        {32511, bytesOf({0xFE, 0xFF})},
        {32512, bytesOf({0xFF, 0x00, 0x7F, 0x00, 0x00})},
        {40000, bytesOf({0xFF, 0x40, 0x9C, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        const std::string bytes = withRootValue(TXmlValue::Bytes(std::string(c.length, 'z')));
        // ... element r, value: type 8209 (A0 11), then the packed length.
        const std::string marker = bytesOf({0xA0, 0x11}) + c.packed +
                                   std::string(std::min<std::int32_t>(c.length, 4), 'z');
        // Up to four of the payload's bytes are part of the marker, so the match also shows that
        // the data follows the length directly.
        EXPECT_NE(bytes.find(marker), std::string::npos) << c.length;
        EXPECT_EQ(
            XmlDocumentFromText(bytes)->DocumentElement()->TypedValue().StringPayload().size(),
            static_cast<std::size_t>(c.length));
    }
    // -1 as a packed value: a negative count is refused.
    std::string negative = kExample;
    // The byte after the signature and the four flag bytes is the name count, 08 in the example.
    // Turning it into FF and inserting four more FF bytes gives the long form of -1.
    negative[kSignature.size() + 4] = static_cast<char>(0xFF);
    negative.insert(kSignature.size() + 5, bytesOf({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(messageOf([&] { XmlDocumentFromText(negative); }), "Error reading data");
}

TEST(XmlBinary, EveryValueTypeKeepsItsType) {
    const TXmlValue values[] = {
        TXmlValue(),
        TXmlValue::Null(),
        TXmlValue::Int16(-12345),
        TXmlValue::Int32(-123456789),
        TXmlValue::Single(1.25f),
        TXmlValue::Double(-2.5e-300),
        TXmlValue::CurrencyScaled(-1234567890123),
        TXmlValue::Date(45356.5),
        TXmlValue::OleStr(u"w\u4E2D"),
        TXmlValue::Boolean(true),
        TXmlValue::Boolean(false),
        TXmlValue::Int8(-100),
        TXmlValue::UInt8(250),
        TXmlValue::UInt16(65000),
        TXmlValue::UInt32(4000000000u),
        TXmlValue::Int64(-9000000000000000000LL),
        TXmlValue::String("text"),
        TXmlValue::Bytes(std::string("\0\1\2", 3)),
        TXmlValue::Bytes(""),
    };
    for (const TXmlValue& value : values) {
        XmlDocumentPtr document = NewXmlDocument();
        XmlElementPtr root = document->AppendElement("r");
        // The same value is stored as an attribute, an element's value and a text node's value,
        // because each of the three carries a type of its own in the form.
        root->SetAttrValue("v", value);
        root->AppendElement("e")->SetTypedValue(value);
        root->AppendText("x")->SetTypedValue(value);
        XmlDocumentPtr back = XmlDocumentFromText(document->BinaryXml());
        EXPECT_EQ(test::typedTree(back), test::typedTree(document)) << value.ToText();
        XmlNodePtr backRoot = back->DocumentElement();
        EXPECT_TRUE(backRoot->AttrValue("v", {}) == value) << value.ToText();
    }
    // Type 0B is followed by the 16-bit value -1, so true is written as FF FF and not as 1.
    EXPECT_NE(withRootValue(TXmlValue::Boolean(true)).find(bytesOf({0x0B, 0xFF, 0xFF})),
              std::string::npos);
    EXPECT_NE(withRootValue(TXmlValue::Bytes("")).find(bytesOf({0xA0, 0x11, 0x00})),
              std::string::npos)
        << "an empty byte array is the count 0 alone";
}

// The trailing bytes are the comment's node type 05, the length 02 and the text. The length counts
// characters in both forms: "ab" has length 2 whether it takes two bytes in UTF-8 or four in
// UTF-16.
TEST(XmlBinary, FlagBitZeroStoresStringsAsUtf16) {
    XmlDocumentPtr document = NewXmlDocument();
    document->AppendComment("ab");
    std::ostringstream utf16;
    document->SaveBinary(utf16, 1);
    std::ostringstream utf8;
    document->SaveBinary(utf8, 0);
    EXPECT_TRUE(utf16.str().ends_with(bytesOf({0x05, 0x02, 0x61, 0x00, 0x62, 0x00})));
    EXPECT_TRUE(utf8.str().ends_with(bytesOf({0x05, 0x02, 0x61, 0x62})));
    // The flags are a 32-bit number stored lowest byte first, directly after the 14 signature
    // bytes.
    EXPECT_EQ(utf16.str().substr(14, 4), bytesOf({1, 0, 0, 0}));
    // Other flag bits are written as given and ignored when reading.
    std::ostringstream other;
    // Bit zero is set here besides the highest bit, so the strings are UTF-16 and the reader must
    // still pick that form while ignoring the rest.
    document->SaveBinary(other, 0x80000001u);
    EXPECT_EQ(other.str().substr(14, 4), bytesOf({1, 0, 0, 0x80}));
    for (const std::string& bytes : {utf16.str(), utf8.str(), other.str()}) {
        EXPECT_EQ(XmlDocumentFromText(bytes)->ChildNodes()->Item(0)->Text(), "ab");
    }
}

TEST(XmlBinary, NonAsciiNamesAndTextsInBothForms) {
    test::InternalCodePage gbk(936);
    // D6 D0 in GBK is U+4E2D, whose UTF-8 bytes are E4 B8 AD. The last check of this test looks
    // for exactly those, which shows that the text is converted and not copied.
    const std::string name = "\xD6\xD0";  // one Chinese character in GBK
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->AppendElement(name);
    root->SetAttrText(name, name);
    root->AppendComment(name);
    root->AppendCDATA(name);
    root->AppendProcessingInstruction(name, name);
    // Both string forms must lead back to the same GBK names and texts, for an element, an
    // attribute, a comment, a CDATA section and a processing instruction.
    for (std::uint32_t flags : {0u, 1u}) {
        std::ostringstream out;
        document->SaveBinary(out, flags);
        XmlDocumentPtr back = XmlDocumentFromText(out.str());
        EXPECT_EQ(test::typedTree(back), test::typedTree(document)) << flags;
    }
    // The text value is UTF-8 in the form, whatever the internal code page.
    EXPECT_NE(withRootValue(TXmlValue::String(name)).find("\xE4\xB8\xAD"), std::string::npos);
}

TEST(XmlBinary, DeclarationAndProcessingInstructionsTravel) {
    XmlDocumentPtr document = XmlDocumentFromText(
        "<?xml version='1.0' encoding='GBK'?><!--c--><?pi  d?><r><![CDATA[x]]></r>");
    // The declaration travels as an ordinary node with its attributes, so the tree still says GBK
    // although the loaded document's own encoding setting is the default.
    XmlDocumentPtr back = XmlDocumentFromText(document->BinaryXml());
    EXPECT_EQ(test::typedTree(back), test::typedTree(document));
    EXPECT_EQ(back->Encoding(), "UTF-8") << "the document's own settings are not in the form";
}

TEST(XmlBinary, SignatureIsRecognisedByEveryLoader) {
    // Exactly the signature is text, which fails to parse.
    EXPECT_THROW(XmlDocumentFromText(kSignature), EXmlError);
    // Binary input needs at least one byte after the signature. With none, the text parser reports
    // the error, so its message differs from the one for damaged binary data.
    EXPECT_NE(messageOf([&] { XmlDocumentFromText(kSignature); }), "Error reading data");
    std::istringstream stream(kExample);
    XmlDocumentPtr document = NewXmlDocument();
    document->LoadFromStream(stream);
    EXPECT_EQ(document->DocumentElement()->NodeName(), "r");
    document->LoadBinaryXml(kExample);
    EXPECT_EQ(document->DocumentElement()->NodeName(), "r");
}

TEST(XmlBinary, TruncatedInputRaisesAtEveryLength) {
    // Length 15 is the shortest input taken as binary, since the bare 14 bytes count as text. The
    // longest cut, 92 bytes, lacks only the final "t", so a missing byte must be noticed at every
    // point of the format.
    for (std::size_t length = 15; length < kExample.size(); ++length) {
        const std::string cut = kExample.substr(0, length);
        EXPECT_EQ(messageOf([&] { XmlDocumentFromText(cut); }), "Error reading data") << length;
        std::istringstream stream(cut);
        EXPECT_EQ(messageOf([&] { NewXmlDocument()->LoadFromStream(stream); }),
                  "Error reading data")
            << length;
    }
    // LoadBinaryXml does not fall back to the text parser: input too short for the signature is a
    // reading error.
    EXPECT_EQ(messageOf([&] { NewXmlDocument()->LoadBinaryXml("< bin"); }), "Error reading data");
}

// Each case is well formed up to one count that promises more than the bytes behind it. The name
// count is 0x7FFFFFFF with nothing after it, the string length is 0x40000000, and the UTF-16 value
// claims 127 characters but has one. The child count, 0x10000000, is followed by a single complete
// child, a text node without a value. A count therefore has to be checked against the input before
// memory is reserved for it.
TEST(XmlBinary, HostileCountsFailAtOnce) {
    const std::string head = kSignature + bytesOf({0, 0, 0, 0});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"name count", head + bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"name length", head + bytesOf({0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x61})},
        {"attribute count", head + bytesOf({0x00, 0xFF, 0x00, 0x00, 0x00, 0x10})},
        {"child count", head + bytesOf({0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x10, 0x02, 0x00})},
        {"string value", head + bytesOf({0x00, 0x00, 0x01, 0x02, 0x81, 0x00, 0xFF, 0, 0, 0, 0x40})},
        {"utf-16 value", head + bytesOf({0x00, 0x00, 0x01, 0x02, 0x08, 0x7F, 0x61, 0x00})},
        {"byte array", head + bytesOf({0x00, 0x00, 0x01, 0x02, 0xFF, 0x11, 0x20, 0, 0, 0x7E})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messageOf([&] { XmlDocumentFromText(c.bytes); }), "Error reading data") << c.name;
    }
}

TEST(XmlBinary, WrongTypesAreReported) {
    // The last three bytes mean no names, no attributes on the document, and one child. The next
    // byte is therefore that child's node type: 06 is not accepted, while 02 is a text node, whose
    // value type 09 is then refused.
    const std::string head = kSignature + bytesOf({0, 0, 0, 0, 0x00, 0x00, 0x01});
    EXPECT_EQ(messageOf([&] {
                  XmlDocumentFromText(head + bytesOf({0x06, 0x00}));
              }),
              "Error of reading binary XML: incorrect node-type");
    EXPECT_EQ(messageOf([&] {
                  XmlDocumentFromText(head + bytesOf({0x02, 0x09}));
              }),
              "Error reading value: incorrect type");
    XmlDocumentPtr document = NewXmlDocument();
    // The tree accepts a document below an element, but the binary form has no such node, so the
    // error appears only on writing.
    document->AppendElement("r")->AppendChild(NewXmlDocument());
    EXPECT_EQ(messageOf([&] { document->BinaryXml(); }),
              "Error of the record of binary XML: incorrect node-type");
}

TEST(XmlBinary, FailedLoadKeepsWhatWasRead) {
    XmlDocumentPtr document = NewXmlDocument();
    // The cut removes only the last byte, the "t" of the text node. By then the element r and its
    // attribute are already in the document, and the failed load does not take them out again.
    EXPECT_THROW(document->LoadXml(kExample.substr(0, kExample.size() - 1)), EXmlError);
    XmlNodePtr root = document->DocumentElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->AttrText("a"), "x");
}

TEST(XmlBinary, NestingIsLimitedAsInText) {
    // The limit applies to loading alone: all three trees, even the one of 2000 levels, can be
    // built and written in both forms. Exactly kXmlMaxDepth elements still load and one more is
    // refused.
    for (const int depth : {kXmlMaxDepth, kXmlMaxDepth + 1, 2000}) {
        XmlDocumentPtr document = NewXmlDocument();
        XmlNodePtr node = document;
        for (int i = 0; i < depth; ++i) {
            node = node->AppendElement("d");
        }
        // The text lies below the deepest element, so a tree of exactly kXmlMaxDepth elements that
        // still loads shows that a text node does not count as a level.
        node->SetText("t");
        const std::string bytes = document->BinaryXml();
        const std::string text = document->Xml();
        if (depth <= kXmlMaxDepth) {
            EXPECT_NO_THROW(XmlDocumentFromText(bytes)) << depth;
            EXPECT_NO_THROW(XmlDocumentFromText(text)) << depth;
            continue;
        }
        for (const std::string* form : {&bytes, &text}) {
            EXPECT_EQ(messageOf([&] { XmlDocumentFromText(*form); }),
                      "Elements are nested deeper than 1024 levels")
                << depth;
        }
    }
}

TEST(XmlBinary, AReferenceToNoListedNameIsDamagedData) {
    // The element r refers to the hash of "s", which the list does not hold.
    std::string bytes = XmlDocumentFromText("<r/>")->BinaryXml();
    // The hash of "r" is its character code 72. The same byte also stands in the name list, so the
    // search runs from the end, where the element's reference is.
    const std::size_t reference = bytes.rfind("\x72");
    ASSERT_NE(reference, std::string::npos);
    const std::string damaged = std::string(bytes).replace(reference, 1, "\x73");
    EXPECT_EQ(messageOf([&] { XmlDocumentFromText(damaged); }), "Error reading data");
}

TEST(XmlBinary, SameHashResolvesToTheFirstName) {
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    XmlDocumentPtr back = XmlDocumentFromText(document->BinaryXml());
    EXPECT_EQ(back->DocumentElement()->NodeName(), "a");
    // Interning "a" again must give the id the loaded element already has; a separate entry for
    // the same name would break comparisons by id.
    EXPECT_EQ(back->NameTable()->Intern("a"), back->DocumentElement()->NodeNameId())
        << "loaded names are the table's own";

    // "b-" and "cl" share the hash 6415; bytes made elsewhere may list both. The child, saved
    // as "cm" (6416), is turned into a reference to "cl" by hand.
    std::string bytes = XmlDocumentFromText("<b-><cm/></b->")->BinaryXml();
    // The pattern is the length 2 followed by the name, as in the name list. The literal is split
    // because a hex escape takes as many hex digits as follow, and "c" is one.
    const std::size_t name = bytes.find(
        "\x02"
        "cm");
    // 6416 is 0x1910, packed as 99 10; the reference to 6415, or 0x190F, is 99 0F. Both edits are
    // needed: one puts "cl" into the list, the other points the child at the shared hash.
    const std::size_t reference = bytes.find("\x99\x10");
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(reference, std::string::npos);
    bytes.replace(name, 3,
                  "\x02"
                  "cl");
    bytes.replace(reference, 2, "\x99\x0F");
    XmlDocumentPtr same = XmlDocumentFromText(bytes);
    EXPECT_EQ(same->DocumentElement()->ChildNodes()->Item(0)->NodeName(), "b-")
        << "both references read as the name listed first";
}

// Nodes refer to names by hash alone, so two names with one hash could not be told apart on
// reading. The writer therefore refuses such a document, and the error gives both names.
TEST(XmlBinary, NamesWithOneHashAreRefusedBeforeAnythingIsWritten) {
    XmlDocumentPtr document = XmlDocumentFromText("<b-><cl/></b->");
    const std::string expected =
        "The names \"b-\" and \"cl\" have the same hash: the binary form cannot tell them apart";
    EXPECT_EQ(messageOf([&] { document->BinaryXml(); }), expected);
    std::ostringstream stream;
    EXPECT_EQ(messageOf([&] { document->SaveBinary(stream, 0); }), expected);
    // Not even the signature may reach the stream, so the check has to run over the names before
    // the first byte is written.
    EXPECT_TRUE(stream.str().empty());
    // The text form keeps them apart.
    EXPECT_EQ(
        XmlDocumentFromText(document->Xml())->DocumentElement()->ChildNodes()->Item(0)->NodeName(),
        "cl");
}

}  // namespace
}  // namespace guide::xml
