#include "platform/shared/ini_document.h"

#include <gtest/gtest.h>

namespace guide::platform::ini {
namespace {

// Names in UTF-8, or in a single-byte code page: no byte begins a character of two bytes.
const text::LeadBytes kNoLeadBytes;
// GBK: every byte from 0x81 to 0xFE begins a character of two bytes.
const text::LeadBytes kGbkLeadBytes =
    text::LeadBytes::where([](unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; });

TEST(IniDocument, ReadsLikeWindows) {
    const IniDocument doc = IniDocument::parse(
        "; a comment\r\n"
        "[Guide]\r\n"
        "  Step1 = 1  \r\n"
        "quoted=\"  two  \"\r\n"
        "single='x'\r\n"
        "bare\r\n"
        ";Step9=1\r\n"
        "Step1=second\r\n"
        "[ Other ]\r\n"
        "k=v\r\n"
        "[guide]\r\n"
        "late=1\r\n",
        kNoLeadBytes);
    EXPECT_EQ(doc.value("GUIDE", "step1"), "1");  // first of equal names
    EXPECT_EQ(doc.value("Guide", "quoted"), "  two  ");
    EXPECT_EQ(doc.value("Guide", "single"), "x");
    EXPECT_EQ(doc.value("Guide", "bare"), std::nullopt);
    EXPECT_EQ(doc.value("Guide", ";Step9"), std::nullopt);
    EXPECT_EQ(doc.value("Guide", "late"), std::nullopt);  // the first section of a name wins
    EXPECT_EQ(doc.value("other", "K"), "v");
    EXPECT_EQ(doc.keyNames("guide"),
              (std::vector<std::string>{"Step1", "quoted", "single", "bare", "Step1"}));
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"Guide", "Other", "guide"}));
}

TEST(IniDocument, ChangesOnlyTheLinesItTouches) {
    IniDocument doc = IniDocument::parse("; kept\n[A]\nx = 1 ; note\n\n[B]\ny=2\n", kNoLeadBytes);
    doc.setValue("a", "X", "3");
    doc.setValue("a", "z", "4");
    doc.setValue("C", "w", "5");
    EXPECT_EQ(doc.text(), "; kept\n[A]\nx=3\nz=4\n\n[B]\ny=2\n[C]\nw=5\n");
}

TEST(IniDocument, NewFileUsesWindowsLineEnds) {
    IniDocument doc(kNoLeadBytes);
    doc.setValue("Guide", "S1", "1");
    doc.setValue("Guide", "S2", "1");
    EXPECT_EQ(doc.text(), "[Guide]\r\nS1=1\r\nS2=1\r\n");
}

TEST(IniDocument, KeepsTheUtf8MarkAndReadsPastIt) {
    IniDocument doc =
        IniDocument::parse("\xEF\xBB\xBF[\xE5\x90\x91\xE5\xAF\xBC]\r\nk=1\r\n", kNoLeadBytes);
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"\xE5\x90\x91\xE5\xAF\xBC"}));
    doc.setValue("\xE5\x90\x91\xE5\xAF\xBC", "j", "1");
    EXPECT_EQ(doc.text(), "\xEF\xBB\xBF[\xE5\x90\x91\xE5\xAF\xBC]\r\nk=1\r\nj=1\r\n");
}

TEST(IniDocument, ReplacesAndErasesSections) {
    IniDocument doc = IniDocument::parse("[A]\r\na=1\r\nb=1\r\n\r\n[B]\r\nc=1\r\n", kNoLeadBytes);
    doc.replaceSection("a", {{"b", "1"}, {"d", "1"}});
    EXPECT_EQ(doc.text(), "[A]\r\nb=1\r\nd=1\r\n\r\n[B]\r\nc=1\r\n");
    doc.eraseSection("A");
    EXPECT_EQ(doc.text(), "[B]\r\nc=1\r\n");
    doc.replaceSection("New", {});
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"B", "New"}));
}

std::vector<std::string> visitText(std::string_view text, std::string_view section,
                                   const text::LeadBytes& lead) {
    std::vector<std::string> names;
    IniDocument::forEachKeyName(text, section, lead,
                                [&names](std::string_view name) { names.emplace_back(name); });
    return names;
}

// Walking a file's text finds the names its document lists, however the file is written.
TEST(IniDocument, WalkingTheTextFindsTheNamesTheDocumentLists) {
    struct Case {
        const char* what;
        std::string text;
        std::string section;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"repeats in file order", "[G]\r\na=1\r\nA=1\r\na=1\r\n", "g", {"a", "A", "a"}},
        {"first section of the name", "[G]\na\n[H]\nh\n[g]\nb\n", "G", {"a"}},
        {"a later section", "[G]\na\n[H]\nh=1\n i \n[g]\nb\n", " h ", {"h", "i"}},
        {"comments, blanks, no name", "[G]\r\n;c=1\r\n\r\n =x\r\n k = v \r\n", "G", {"k"}},
        {"UTF-8 mark and lone CRs", "\xEF\xBB\xBF[G]\ra=1\rb", "G", {"a", "b"}},
        {"before any header", "a=1\r\n[G]\r\n", "G", {}},
        {"missing section", "[G]\r\na=1\r\n", "H", {}},
        {"empty text", "", "G", {}},
        {"GBK second bytes", "[\x81\x41]\r\nk\r\n[\x81\x61]\r\nj\r\n", "\x81\x61", {"j"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(visitText(c.text, c.section, kGbkLeadBytes), c.names);
        const IniDocument doc = IniDocument::parse(c.text, kGbkLeadBytes);
        EXPECT_EQ(doc.keyNames(c.section), c.names);
        std::vector<std::string> visited;
        doc.forEachKeyName(c.section,
                           [&visited](std::string_view name) { visited.emplace_back(name); });
        EXPECT_EQ(visited, c.names);
    }
}

TEST(IniDocument, LoneCarriageReturnsEndLines) {
    const IniDocument doc = IniDocument::parse("[A]\ra=1\rb=2", kNoLeadBytes);
    EXPECT_EQ(doc.keyNames("A"), (std::vector<std::string>{"a", "b"}));
}

// "\x81\x41" and "\x81\x61" are two GBK characters whose second bytes look like "A" and "a".
TEST(IniDocument, GbkNamesFoldOnlyTheirLetters) {
    IniDocument doc = IniDocument::parse("[\x81\x41]\r\n\x81\x41=1\r\nStep=2\r\n", kGbkLeadBytes);
    EXPECT_EQ(doc.value("\x81\x41", "\x81\x61"), std::nullopt);
    EXPECT_EQ(doc.value("\x81\x61", "\x81\x41"), std::nullopt);
    EXPECT_EQ(doc.value("\x81\x41", "\x81\x41"), "1");
    EXPECT_EQ(doc.value("\x81\x41", "STEP"), "2");
    doc.setValue("\x81\x41", "\x81\x61", "3");
    doc.setValue("\x81\x61", "k", "4");
    EXPECT_EQ(doc.keyNames("\x81\x41"), (std::vector<std::string>{"\x81\x41", "Step", "\x81\x61"}));
    EXPECT_EQ(doc.sectionNames(), (std::vector<std::string>{"\x81\x41", "\x81\x61"}));
    doc.eraseSection("\x81\x61");
    EXPECT_EQ(doc.text(), "[\x81\x41]\r\n\x81\x41=1\r\nStep=2\r\n\x81\x61=3\r\n");
    // Without the lead bytes, the second bytes would fold as letters.
    EXPECT_EQ(IniDocument::parse("[G]\r\n\x81\x41=1\r\n", kNoLeadBytes).value("g", "\x81\x61"),
              "1");
}

TEST(IniNames, RefusesWhatWouldReadBackAsSomethingElse) {
    struct Case {
        const char* key;
        bool writable;
    } cases[] = {{"Step1", true}, {"步骤一", true}, {"a=b", false}, {"a\r\nb", false},
                 {";x", false},   {"[x", false},    {"", false},    {" x", false},
                 {"x ", false},   {"a b", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(isWritableKey(c.key), c.writable) << c.key;
    }
    EXPECT_FALSE(isWritableSection("a]b"));
    EXPECT_FALSE(isWritableSection(" "));
    EXPECT_TRUE(isWritableSection("Desktop Guide"));
    EXPECT_FALSE(isWritableValue("1\n2"));
    EXPECT_TRUE(isWritableValue(""));
}

}  // namespace
}  // namespace guide::platform::ini
