// Releasing a large parsed tree in one step: only while nothing but its document reached it,
// and with everything else of the document, the name table and whatever outlives the document
// left as it would be after a release node by node. The checked builds parse every input into
// an arena, so that these tests and all others check the release in one step for misuse of
// freed memory and for leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "xml/arena.h"
#include "xml/dump.h"
#include "xml/nodes.h"
#include "xml/xml.h"

namespace guide::xml {
namespace {

// A document well above the size from which parses use an arena, with every kind of node,
// texts and comments too long to stay inside their objects, and a child array too large for
// a chunk.
std::string largeDocument() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?style sheet=\"a\"?>\n<root>";
    const std::string longText(300, 'x');
    const std::size_t size = 3 * std::max<std::size_t>(kXmlArenaThreshold, 64 * 1024) + 100000;
    for (int i = 0; text.size() < size; ++i) {
        const std::string n = std::to_string(i);
        text += "<item id=\"" + n + "\" note=\"" + longText + "\"><name>item " + n +
                "</name><!-- a comment long enough to leave its object " + n + " -->" +
                "<![CDATA[" + longText + "]]><?step " + longText + "?>" + longText + "</item>";
    }
    return text + "</root>";
}

const std::string& largeText() {
    static const std::string text = largeDocument();
    return text;
}

std::uint64_t releasesSoFar() {
    return XmlArenaReleasesInOneStep();
}

// Parses the large document, lets `use` do something with it, releases the document and says
// whether the tree went in one step.
bool releasedInOneStep(const std::function<void(const XmlDocumentPtr&)>& use) {
    XmlDocumentPtr document = XmlDocumentFromText(largeText());
    use(document);
    const std::uint64_t before = releasesSoFar();
    document = nullptr;
    return releasesSoFar() == before + 1;
}

TEST(XmlArena, ATreeThatNothingReachedGoesInOneStep) {
    EXPECT_TRUE(releasedInOneStep([](const XmlDocumentPtr&) {}));
}

TEST(XmlArena, ReadingThroughTheDocumentKeepsTheOneStep) {
    std::string saved;
    std::string binary;
    EXPECT_TRUE(releasedInOneStep([&](const XmlDocumentPtr& document) {
        saved = document->Xml();
        binary = document->BinaryXml();
        EXPECT_TRUE(document->HasDocumentElement());
    }));
    // What was read is whole, and a copy parsed from it reads the same.
    XmlDocumentPtr again = XmlDocumentFromText(saved);
    EXPECT_EQ(again->Xml(), saved);
    EXPECT_EQ(XmlDocumentFromText(binary)->Xml(), saved);
}

TEST(XmlArena, ANewParseReleasesTheTreeBeforeInOneStep) {
    XmlDocumentPtr document = XmlDocumentFromText(largeText());
    const std::uint64_t before = releasesSoFar();
    document->LoadXml(largeText());
    EXPECT_EQ(releasesSoFar(), before + 1);
    document->LoadXml("<small/>");
    EXPECT_EQ(releasesSoFar(), before + 2);
    EXPECT_EQ(document->Xml(), XmlDocumentFromText("<small/>")->Xml());
}

TEST(XmlArena, FilesAndStreamsAreParsedIntoAnArenaToo) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "guide-arena-test.xml";
    {
        std::ofstream out(path, std::ios::binary);
        out << largeText();
    }
    const std::string expected = XmlDocumentFromText(largeText())->Xml();
    std::uint64_t before = releasesSoFar();
    {
        XmlDocumentPtr document = XmlDocumentFromFile(path.string());
        EXPECT_EQ(document->Xml(), expected);
    }
    EXPECT_EQ(releasesSoFar(), before + 1);
    before = releasesSoFar();
    {
        std::istringstream stream(largeText());
        XmlDocumentPtr document = NewXmlDocument();
        document->LoadFromStream(stream);
        EXPECT_EQ(document->Xml(), expected);
    }
    EXPECT_EQ(releasesSoFar(), before + 1);
    std::filesystem::remove(path);
}

TEST(XmlArena, TheBinaryFormIsReadIntoAnArenaToo) {
    const std::string binary = XmlDocumentFromText(largeText())->BinaryXml();
    const std::string expected = XmlDocumentFromText(binary)->Xml();
    std::uint64_t before = releasesSoFar();
    {
        XmlDocumentPtr document = NewXmlDocument();
        document->LoadBinaryXml(binary);
        EXPECT_EQ(document->Xml(), expected);
    }
    EXPECT_EQ(releasesSoFar(), before + 1);
    before = releasesSoFar();
    {
        std::istringstream stream(binary);
        XmlDocumentPtr document = NewXmlDocument();
        document->LoadFromStream(stream);
        EXPECT_EQ(document->Xml(), expected);
    }
    EXPECT_EQ(releasesSoFar(), before + 1);
    // The binary form keeps the document's own attributes; they go with the tree.
    XmlDocumentPtr withAttributes = XmlDocumentFromText(largeText());
    withAttributes->SetAttrValue("origin", TXmlValue::String(std::string(400, 'o')));
    const std::string attributed = withAttributes->BinaryXml();
    before = releasesSoFar();
    {
        XmlDocumentPtr document = NewXmlDocument();
        document->LoadBinaryXml(attributed);
        EXPECT_EQ(document->AttrValue("origin").ToText(), std::string(400, 'o'));
    }
    EXPECT_EQ(releasesSoFar(), before + 1);
    // A node held past a document read from the binary form stays whole.
    XmlNodePtr root = XmlDocumentFromText(binary)->DocumentElement();
    EXPECT_EQ(root->ChildNodes()->Item(0)->ChildText("name", ""), "item 0");
}

TEST(XmlArena, TheNameTableKeepsItsCountThroughTheOneStep) {
    XmlNameTablePtr table;
    std::int32_t held = 0;
    EXPECT_TRUE(releasedInOneStep([&](const XmlDocumentPtr& document) {
        table = document->NameTable();
        held = table->Instance()->RefCount();
    }));
    // The document's own reference went, and every node's with it.
    EXPECT_EQ(table->Instance()->RefCount(), 1);
    EXPECT_GT(held, 1000);
    EXPECT_EQ(table->NameOf(table->Intern("item")), "item");
}

// What reaches or changes the tree from outside; after each, the tree goes node by node, and
// whatever outlives the document stays whole.
TEST(XmlArena, ReachingOrChangingTheTreeReleasesItNodeByNode) {
    const std::pair<const char*, std::function<void(const XmlDocumentPtr&)>> uses[] = {
        {"a node held", [](const XmlDocumentPtr& d) { d->DocumentElement(); }},
        {"the document's child list", [](const XmlDocumentPtr& d) { d->ChildNodes(); }},
        {"a child appended", [](const XmlDocumentPtr& d) { d->AppendComment("late"); }},
        {"a value set by name",
         [](const XmlDocumentPtr& d) {
             d->SetValue("root", TXmlValue::String(std::string(400, 'y')));
         }},
        {"an element added by name",
         [](const XmlDocumentPtr& d) { d->SetValue("extra", TXmlValue::Int32(7)); }},
        {"an attribute of the document",
         [](const XmlDocumentPtr& d) { d->SetAttrValue("a", TXmlValue::Int32(1)); }},
        {"the text replaced", [](const XmlDocumentPtr& d) { d->SetText("plain"); }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(releasedInOneStep(use));
    }
}

TEST(XmlArena, ANodeHeldPastItsDocumentStaysWhole) {
    XmlNodePtr root;
    XmlNodePtr item;
    const std::uint64_t before = releasesSoFar();
    {
        XmlDocumentPtr document = XmlDocumentFromText(largeText());
        root = document->DocumentElement();
        item = root->ChildNodes()->Item(1);
    }
    EXPECT_EQ(releasesSoFar(), before);
    EXPECT_EQ(root->ChildNodes()->Count() > 100, true);
    EXPECT_EQ(item->AttrValue("id").ToText(), "1");
    EXPECT_EQ(item->ChildText("name", ""), "item 1");
    EXPECT_EQ(XmlNodeOf(item)->Parent(), XmlNodeOf(root));
    root = nullptr;
    // The last holder keeps its subtree and its memory on its own.
    EXPECT_EQ(item->ChildText("name", ""), "item 1");
    EXPECT_EQ(item->ChildNodes()->Item(2)->Text(), std::string(300, 'x'));
}

TEST(XmlArena, AReferenceGivenBackStillKeepsTheTreeFromTheOneStep) {
    // Whatever once reached the tree may have changed it; the release does not guess.
    EXPECT_FALSE(releasedInOneStep([](const XmlDocumentPtr& d) {
        XmlNodePtr root = d->DocumentElement();
        root = nullptr;
    }));
}

TEST(XmlArena, AFailedParseReleasesWhatItMadeNodeByNode) {
    std::string broken = largeText();
    broken.resize(broken.size() - 3);
    XmlDocumentPtr document = NewXmlDocument();
    EXPECT_THROW(document->LoadXml(broken), EXmlError);
    const std::uint64_t before = releasesSoFar();
    document->LoadXml("<fine/>");
    EXPECT_EQ(releasesSoFar(), before);
    EXPECT_EQ(document->Xml(), XmlDocumentFromText("<fine/>")->Xml());
}

TEST(XmlArena, ATreeHeldOnAnotherThreadOutlivesItsDocumentThere) {
    XmlNodePtr root = XmlDocumentFromText(largeText())->DocumentElement();
    std::string seen;
    std::thread other([&seen, held = std::move(root)]() mutable {
        seen = held->ChildNodes()->Item(0)->ChildText("name", "");
        held = nullptr;
    });
    other.join();
    EXPECT_EQ(seen, "item 0");
}

TEST(XmlArena, NodesReleasedOnAnotherThreadWhileTheDocumentGoes) {
    // The last block of a chunk and the arena letting the chunk go may come in either order.
    // The other thread only lets go: a tree is used by one thread at a time.
    for (int round = 0; round < 4; ++round) {
        XmlDocumentPtr document = XmlDocumentFromText(largeText());
        XmlNodeListPtr items = document->DocumentElement()->ChildNodes();
        std::vector<XmlNodePtr> held;
        for (std::int32_t i = 0; i < items->Count(); ++i) {
            held.push_back(items->Item(i));
        }
        items = nullptr;
        const XmlNodePtr last = held.back();
        const std::string name = last->ChildText("name", "");
        std::thread other([held = std::move(held)]() mutable {
            while (!held.empty()) {
                held.pop_back();
            }
        });
        document = nullptr;
        other.join();
        EXPECT_EQ(last->ChildText("name", ""), name);
    }
}

}  // namespace
}  // namespace guide::xml
