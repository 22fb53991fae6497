// Hostile input: deep nesting is refused with our own message, and inputs that could make
// parsing quadratic load (CTest's timeout would catch a quadratic path).
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "support/scratch_folder.h"
#include "xml/dump.h"
#include "xml/xml.h"
#include "xml/xml_test_util.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace guide::xml {
namespace {

// Feeds the loader extreme input and checks that it either loads completely or fails with a fixed
// message. The depth tests use a chain of e elements built here, with the end tags left out on
// request; a level takes seven bytes, and eight are reserved. The size tests look at counts and at
// the last values, where a loss would show. The final test turns from content to the kind of file
// being opened.
std::string nested(int depth, bool closed) {
    std::string xml;
    xml.reserve(static_cast<std::size_t>(depth) * 8);
    for (int i = 0; i < depth; ++i) {
        xml += "<e>";
    }
    if (closed) {
        for (int i = 0; i < depth; ++i) {
            xml += "</e>";
        }
    }
    return xml;
}

TEST(XmlHostileInput, NestingUpToTheLimitLoads) {
    XmlDocumentPtr document = XmlDocumentFromText(nested(kXmlMaxDepth, true));
    XmlNodePtr node = document->DocumentElement();
    // Starts at 1 because the document element is itself a level, so the limit counts elements
    // with the root included.
    int depth = 1;
    while (node->HasChildNodes()) {
        node = node->ChildNodes()->Item(0);
        ++depth;
    }
    EXPECT_EQ(depth, kXmlMaxDepth);
}

TEST(XmlHostileInput, DeeperNestingFailsWithOurMessage) {
    // One level too many, and far too many: the second would exhaust the stack if depth were only
    // noticed after recursing.
    for (int depth : {kXmlMaxDepth + 1, 100000}) {
        // With the end tags missing, the depth message must still win over any complaint about
        // unclosed elements, so the check has to act while start tags are being read.
        for (bool closed : {true, false}) {
            XmlDocumentPtr document = NewXmlDocument();
            try {
                document->LoadXml(nested(depth, closed));
                ADD_FAILURE() << depth;
            } catch (const EXmlError& error) {
                // The number is spelled out, so a changed limit in the message has to be changed
                // here too.
                EXPECT_STREQ(error.what(), "Elements are nested deeper than 1024 levels");
            }
            // What was read stays, and releases without running out of stack.
            EXPECT_TRUE(document->HasDocumentElement());
        }
    }
}

TEST(XmlHostileInput, ManyDistinctAttributesOnOneElement) {
    std::string xml = "<a";
    for (int i = 0; i < 100000; ++i) {
        xml += " n" + std::to_string(i) + "='" + std::to_string(i) + "'";
    }
    // A repeated name is not refused. Its later value replaces the first one in place, so 100001
    // written attributes give a count of 100000 and n5 keeps index 5.
    xml += " n5='again'/>";
    XmlDocumentPtr document = XmlDocumentFromText(xml);
    XmlNodePtr a = document->DocumentElement();
    EXPECT_EQ(a->AttrCount(), 100000);
    EXPECT_EQ(a->AttrValue("n99999").ToText(), "99999");
    EXPECT_EQ(a->AttrValue("n5").ToText(), "again");
    EXPECT_EQ(a->AttrNameAt(5), "n5");
}

TEST(XmlHostileInput, AMillionSiblings) {
    std::string xml = "<r>";
    for (int i = 0; i < 1000000; ++i) {
        xml += "<s/>";
    }
    xml += "</r>";
    XmlDocumentPtr document = XmlDocumentFromText(xml);
    EXPECT_EQ(document->DocumentElement()->ChildNodes()->Count(), 1000000);
}

TEST(XmlHostileInput, AHundredMegabyteTextNode) {
    std::string xml = "<r>";
    xml.append(100u << 20, 'x');
    xml += "&amp;</r>";
    XmlDocumentPtr document = XmlDocumentFromText(xml);
    XmlNodePtr text = document->DocumentElement()->ChildNodes()->Item(0);
    const std::string value = text->TypedValue().ToText();
    // 100u << 20 is 104857600 bytes of x, and the reference adds one character. Both have to land
    // in the same text node.
    EXPECT_EQ(value.size(), (100u << 20) + 1);
    EXPECT_EQ(value.back(), '&');
}

TEST(XmlHostileInput, DumpingADeepTreeNeedsNoRecursion) {
    XmlDocumentPtr document = XmlDocumentFromText(nested(kXmlMaxDepth, true));
    const std::string dump = XmlDumpChildren(document);
    // Four characters for the outer line with its newline, then two spaces of indent and the start
    // of the next element.
    EXPECT_EQ(dump.substr(0, 8), "E e\n  E ");
}

// A pipe would wait for a writer, a device never ends, a folder reads as nothing: none is
// taken for a document.
TEST(XmlHostileInput, OnlyFilesOnADiskAreLoaded) {
    guide::test::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.path() / "folder";
    std::filesystem::create_directory(folder);
    const std::string notRegular = "It is not a regular file";
#ifdef _WIN32
    // Windows refuses to open a folder as a file by itself.
    std::vector<std::pair<std::string, std::string>> cases = {
        {folder.string(), "Permission denied"}, {"NUL", notRegular}};
#else
    const std::string fifo = (scratch.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link looks like an ordinary XML file but leads to a device, so what counts is the type
    // of its target.
    const std::filesystem::path link = scratch.path() / "zero.xml";
    std::filesystem::create_symlink("/dev/zero", link);
    std::vector<std::pair<std::string, std::string>> cases = {{folder.string(), notRegular},
                                                              {fifo, notRegular},
                                                              {"/dev/zero", notRegular},
                                                              {link.string(), notRegular}};
#endif
    for (const auto& [file, reason] : cases) {
        // Before C++20 a lambda cannot capture a structured binding, hence the copy into a plain
        // variable.
        const std::string name = file;
        EXPECT_EQ(test::messageOf([&] { XmlDocumentFromFile(name); }),
                  "Cannot open file \"" + name + "\". " + reason);
    }
}

}  // namespace
}  // namespace guide::xml
