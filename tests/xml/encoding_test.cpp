// Declared encodings: every name of the table, guide files in several encodings, and decoding
// across the reader's chunks.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/codepage.h"
#include "support/codepage_samples.h"
#include "xml/dump.h"
#include "xml/xml.h"
#include "xml_test_util.h"

namespace guide::xml {
namespace {

namespace cp = guide::platform::codepage;

// Checks that bytes in a declared encoding come out of the loader as text in the internal code
// page. Each test first holds a scoped test::InternalCodePage, since loading takes no code page
// argument, then loads built text or a guide file and compares texts, attributes or a dump with
// the bytes expected in that page. The body goes in raw after the declaration, so a caller must
// hand it over already encoded. Long inputs also go through a stream, where characters and values
// have to outlast the refills of the reader.
std::string declared(const std::string& encoding, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// above 0x7F can have.
std::string lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(XmlEncodings, EveryNameOfTheTableDecodesItsSample) {
    test::InternalCodePage utf8(65001);
    for (const auto& sample : guide::test::kCodePageSamples) {
        if (guide::test::systemLacks(sample.codePage)) {
            continue;
        }
        // The name is tried as the table spells it and in lower case. The lookup has to ignore
        // case, while Encoding() gives back the spelling of the declaration.
        for (const std::string& name :
             {std::string(sample.encodingName), lower(sample.encodingName)}) {
            SCOPED_TRACE(name);
            const std::string body = "<a t=\"" + sample.bytes + "\">" + sample.bytes + "</a>";
            XmlDocumentPtr document = XmlDocumentFromText(declared(name, body));
            EXPECT_EQ(document->Encoding(), name);
            XmlNodePtr a = document->DocumentElement();
            EXPECT_EQ(a->AttrValue("t").ToText(), sample.utf8);
            EXPECT_EQ(a->Text(), sample.utf8);
        }
    }
}

// One character, U+4E2D, arrives as UTF-8 E4 B8 AD, as Big5 A4 A4, as GBK D6 D0 and as character
// references, and ends as D6 D0 each time.
TEST(XmlEncodings, DecodesIntoADoubleByteInternalCodePage) {
    test::InternalCodePage gbk(936);
    XmlDocumentPtr document =
        XmlDocumentFromText(declared("UTF-8", "<a>\xE4\xB8\xAD\xF0\x9F\x98\x80</a>"));
    // The emoji has no GBK form: a default character stands for each of its UTF-16 units.
    EXPECT_EQ(document->DocumentElement()->Text(), "\xD6\xD0??");
    document = XmlDocumentFromText(declared("big5", "<a>\xA4\xA4</a>"));
    EXPECT_EQ(document->DocumentElement()->Text(), "\xD6\xD0");
    document = XmlDocumentFromText(declared("GBK", "<a>\xD6\xD0</a>"));
    EXPECT_EQ(document->DocumentElement()->Text(), "\xD6\xD0");
    // Hexadecimal 4E2D is decimal 20013, so both references name the same character. They are
    // encoded into the internal page even with no declaration.
    document = XmlDocumentFromText("<a>&#x4E2D;&#20013;</a>");
    EXPECT_EQ(document->DocumentElement()->Text(), "\xD6\xD0\xD6\xD0");
}

TEST(XmlEncodings, BadBytesOfTheDeclaredEncodingLoadWithoutHarm) {
    test::InternalCodePage utf8(65001);
    // In UTF-8 terms: stray continuation bytes with bytes that start nothing, a three-byte
    // sequence cut after two, an encoded surrogate (U+D800), and a four-byte sequence cut after
    // two.
    const char* bodies[] = {"<a>\x80\xBF\xC0\xF8\xFF</a>", "<a>\xE4\xB8</a>", "<a>\xED\xA0\x80</a>",
                            "<a>x\xF0\x9F</a>"};
    for (const char* body : bodies) {
        XmlDocumentPtr document = XmlDocumentFromText(declared("windows-1252", body));
        EXPECT_FALSE(document->DocumentElement()->Text().empty());
        test::InternalCodePage gbk(936);
        document = XmlDocumentFromText(declared("UTF-8", body));
        EXPECT_FALSE(document->DocumentElement()->Text().empty());
        // The extra D6 after the end tag is a GBK lead byte whose second byte never comes, so the
        // input ends inside a character. Only the presence of the element is checked, not its
        // text.
        document = XmlDocumentFromText(declared("GBK", std::string(body) + "\xD6"));
        EXPECT_NE(document->DocumentElement(), nullptr);
    }
}

// Names of fixture files are <doc>_<encoding>[_bom|_nodecl].xml.
struct FixtureCase {
    const char* file;
    // The code page the file is loaded into, independent of the encoding the file is stored in.
    cp::CodePage internal;
};

TEST(XmlEncodings, GuideFilesLoadToTheSameTree) {
    test::InternalCodePage utf8(65001);
    const std::string expected =
        XmlDumpNode(XmlDocumentFromFile(test::dataPath("guide_utf8.xml"))->DocumentElement());
    // Guards the reference dump itself: the cases below compare against it, so a poor dump could
    // otherwise agree with equally poor results.
    ASSERT_NE(expected.find("E Guide\n  A ID=\xE6\xA1\x8C"), std::string::npos) << expected;
    // The files without a declaration appear only with the internal page that matches their own
    // bytes, because undeclared input is not converted.
    const FixtureCase cases[] = {
        {"guide_utf8.xml", 65001},     {"guide_gbk.xml", 65001},
        {"guide_gb2312.xml", 65001},   {"guide_gb18030.xml", 65001},
        {"guide_utf8_bom.xml", 65001}, {"guide_utf8_nodecl.xml", 65001},
        {"guide_utf8.xml", 936},       {"guide_gbk.xml", 936},
        {"guide_gb2312.xml", 936},     {"guide_gb18030.xml", 936},
        {"guide_utf8_bom.xml", 936},   {"guide_gbk_nodecl.xml", 936},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + std::to_string(c.internal));
        test::InternalCodePage internal(c.internal);
        XmlDocumentPtr document = XmlDocumentFromFile(test::dataPath(c.file));
        EXPECT_EQ(XmlDumpNode(document->DocumentElement()),
                  cp::convert(65001, c.internal, expected));
        // The first child of GuideSteps has the ID 第一步: nine bytes in UTF-8, six in GBK.
        EXPECT_EQ(document->DocumentElement()
                      ->ChildNodes()
                      ->NamedItem("GuideSteps")
                      ->ChildNodes()
                      ->Item(0)
                      ->AttrValue("ID")
                      .ToText(),
                  cp::convert(65001, c.internal, "\xE7\xAC\xAC\xE4\xB8\x80\xE6\xAD\xA5"));
    }
}

// Many characters, so that every chunk of the reader ends somewhere inside the text.
std::string repeated(const std::string& unit, std::size_t count) {
    std::string out;
    out.reserve(unit.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        out += unit;
    }
    return out;
}

TEST(XmlEncodings, CharactersSurviveEveryChunkBoundary) {
    for (cp::CodePage internal : {65001u, 936u}) {
        test::InternalCodePage scope(internal);
        for (const auto& sample : guide::test::kCodePageSamples) {
            if (sample.codePage == cp::kIso2022Jp) {
                continue;  // escape sequences: checked separately below
            }
            SCOPED_TRACE(std::string(sample.encodingName) + " in " + std::to_string(internal));
            // An odd-length unit moves each boundary to a different place in the characters.
            const std::string unit = "<t>" + sample.bytes + "</t>\n";
            // The total passes 200000 bytes whatever the sample's length. With a two-byte sample
            // the unit has 10 bytes, giving 20007 units and 200070 bytes.
            const std::size_t count = 200000 / unit.size() + 7;
            const std::string xml =
                declared(sample.encodingName, "<r>" + repeated(unit, count) + "</r>");
            std::istringstream stream(xml);
            XmlDocumentPtr fromStream = NewXmlDocument();
            fromStream->LoadFromStream(stream);
            XmlDocumentPtr fromText = XmlDocumentFromText(xml);
            // The expected text comes from the sample's UTF-16 form, so the reader's decoding is
            // not measured against itself.
            const std::string text = cp::fromUtf16(internal, sample.text);
            for (XmlDocumentPtr document : {fromStream, fromText}) {
                XmlNodeListPtr items = document->DocumentElement()->ChildNodes();
                // The newline after each unit leaves no node, since white space is not preserved
                // by default; otherwise the count would be higher.
                ASSERT_EQ(items->Count(), static_cast<std::int32_t>(count));
                for (std::int32_t i = 0; i < items->Count(); ++i) {
                    // FAIL leaves the test at the first wrong item instead of reporting thousands
                    // of them.
                    if (items->Item(i)->Text() != text) {
                        FAIL() << "item " << i << ": " << items->Item(i)->Text();
                    }
                }
            }
        }
    }
}

// One tag longer than the reader's window: values read before a refill keep their bytes.
TEST(XmlEncodings, AttributesOfATagAcrossManyWindowsKeepTheirValues) {
    std::string attrs;
    const int count = 12000;
    for (int i = 0; i < count; ++i) {
        // Every third value carries a reference and so differs in length from its source: a3 is
        // written 21&amp; and reads back as 21&.
        attrs += " a" + std::to_string(i) + "=\"" + std::to_string(i * 7) +
                 (i % 3 == 0 ? "&amp;" : "") + "\"";
    }
    const std::string body = "<r" + attrs + "/>";
    for (const char* encoding : {"UTF-8", "GBK"}) {
        SCOPED_TRACE(encoding);
        const std::string xml = declared(encoding, body);
        std::istringstream stream(xml);
        XmlDocumentPtr fromStream = NewXmlDocument();
        fromStream->LoadFromStream(stream);
        for (XmlDocumentPtr document : {fromStream, XmlDocumentFromText(xml)}) {
            XmlNodePtr root = document->DocumentElement();
            ASSERT_EQ(root->AttrCount(), count);
            for (int i = 0; i < count; ++i) {
                const std::string expected = std::to_string(i * 7) + (i % 3 == 0 ? "&" : "");
                // No expected value is empty, so the empty default also exposes an attribute that
                // got lost.
                if (root->AttrText("a" + std::to_string(i), "") != expected) {
                    FAIL() << "attribute " << i;
                }
            }
        }
    }
}

TEST(XmlEncodings, IsoTwoThousandTwentyTwoJpInLongInput) {
    if (guide::test::systemLacks(cp::kIso2022Jp)) {
        GTEST_SKIP() << "no ISO-2022-JP on this system";
    }
    test::InternalCodePage utf8(65001);
    // ESC $ B switches to two-byte characters and ESC ( B back to ASCII. The four bytes between
    // them are also the ASCII characters F|K\, so they decode rightly only if the shift state
    // survives a refill.
    const std::string unit = "<t>\x1B\x24\x42\x46\x7C\x4B\x5C\x1B\x28\x42</t>";
    const std::string xml = declared("ISO-2022-JP", "<r>" + repeated(unit, 20000) + "</r>");
    std::istringstream stream(xml);
    XmlDocumentPtr document = NewXmlDocument();
    document->LoadFromStream(stream);
    XmlNodeListPtr items = document->DocumentElement()->ChildNodes();
    ASSERT_EQ(items->Count(), 20000);
    // Each unit has 17 bytes, so the last item lies about 340,000 bytes into the stream.
    EXPECT_EQ(items->Item(19999)->Text(), "\xE6\x97\xA5\xE6\x9C\xAC");
}

// D6 D0 is not valid UTF-8, yet it passes unchanged. Encoding() then reports the default of a new
// document and says nothing about the bytes.
TEST(XmlEncodings, InputWithoutDeclarationIsTakenAsItIs) {
    test::InternalCodePage gbk(936);
    XmlDocumentPtr document = XmlDocumentFromText("<a>\xD6\xD0\xE4\xB8</a>");
    EXPECT_EQ(document->DocumentElement()->Text(), "\xD6\xD0\xE4\xB8");
    EXPECT_EQ(document->Encoding(), "UTF-8");
}

}  // namespace
}  // namespace guide::xml
