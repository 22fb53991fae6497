// The memory behind the library's objects: blocks that never overlap, and chunks that are used
// again once everything in them has been freed, on whichever thread it was freed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "xml/pool.h"
#include "xml/xml.h"

namespace guide::xml {
namespace {

struct TBlock {
    char* bytes;
    std::size_t size;
};

// Enough blocks of mixed sizes to fill several chunks.
std::vector<TBlock> allocateMany(std::size_t count) {
    std::vector<TBlock> blocks;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = 8 + (i * 24) % (kXmlPoolLargestBlock + 64);
        blocks.push_back({static_cast<char*>(XmlPoolAllocate(size)), size});
    }
    return blocks;
}

void freeAll(const std::vector<TBlock>& blocks) {
    for (const TBlock& block : blocks) {
        XmlPoolFree(block.bytes, block.size);
    }
}

std::set<char*> startsOf(const std::vector<TBlock>& blocks) {
    std::set<char*> starts;
    for (const TBlock& block : blocks) {
        starts.insert(block.bytes);
    }
    return starts;
}

bool anyShared(const std::set<char*>& a, const std::set<char*>& b) {
    return std::any_of(a.begin(), a.end(), [&](char* start) { return b.count(start) != 0; });
}

TEST(XmlPool, BlocksAreAlignedAndNeverOverlap) {
    std::vector<TBlock> blocks = allocateMany(20000);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i].bytes) % kXmlPoolAlignment, 0u);
        std::memset(blocks[i].bytes, static_cast<int>(i & 0xFF), blocks[i].size);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const char expected = static_cast<char>(i & 0xFF);
        const char* bytes = blocks[i].bytes;
        ASSERT_TRUE(
            std::all_of(bytes, bytes + blocks[i].size, [&](char byte) { return byte == expected; }))
            << "block " << i << " was overwritten";
    }
    freeAll(blocks);
}

TEST(XmlPool, ChunksAreUsedAgainOnceAllTheirBlocksAreFree) {
    if (!kXmlPoolRecyclesChunks) {
        GTEST_SKIP() << "blocks come from the heap in this build";
    }
    const std::pair<const char*, void (*)(const std::vector<TBlock>&)> releases[] = {
        {"freed on this thread", [](const std::vector<TBlock>& blocks) { freeAll(blocks); }},
        {"freed on another thread",
         [](const std::vector<TBlock>& blocks) { std::thread([&] { freeAll(blocks); }).join(); }},
    };
    for (const auto& [how, release] : releases) {
        SCOPED_TRACE(how);
        const std::vector<TBlock> first = allocateMany(50000);
        const std::set<char*> firstStarts = startsOf(first);
        release(first);
        const std::vector<TBlock> second = allocateMany(50000);
        EXPECT_TRUE(anyShared(firstStarts, startsOf(second)));
        freeAll(second);
    }
}

TEST(XmlPool, ABlockStillInUseKeepsItsChunk) {
    if (!kXmlPoolRecyclesChunks) {
        GTEST_SKIP() << "blocks come from the heap in this build";
    }
    std::vector<TBlock> first = allocateMany(50000);
    // One block of the first chunk stays; its neighbours must never be handed out again.
    const TBlock kept = first.front();
    first.erase(first.begin());
    std::memset(kept.bytes, 0x5A, kept.size);
    freeAll(first);
    const std::vector<TBlock> second = allocateMany(50000);
    for (const TBlock& block : second) {
        std::memset(block.bytes, 0, block.size);
    }
    EXPECT_TRUE(std::all_of(kept.bytes, kept.bytes + kept.size, [](char b) { return b == 0x5A; }));
    freeAll(second);
    XmlPoolFree(kept.bytes, kept.size);
}

TEST(XmlPool, DocumentsReleasedOnOtherThreadsLeaveTheirNodesIntact) {
    // Trees made on one thread and released on another, while this thread keeps parsing.
    const std::string text = "<a><b x=\"1\">text</b><c/><!-- c --><![CDATA[d]]></a>";
    std::vector<XmlDocumentPtr> documents;
    for (int i = 0; i < 2000; ++i) {
        documents.push_back(XmlDocumentFromText(text));
    }
    std::thread releaser([moved = std::move(documents)]() mutable { moved.clear(); });
    int intact = 0;
    for (int i = 0; i < 2000; ++i) {
        XmlDocumentPtr document = XmlDocumentFromText(text);
        XmlNodePtr root = document->DocumentElement();
        const bool whole = root->ChildNodes()->Count() == 4 &&
                           root->ChildNodes()->Item(0)->AttrValue("x").ToText() == "1" &&
                           root->ChildNodes()->Item(0)->Text() == "text";
        intact += whole ? 1 : 0;
    }
    releaser.join();
    EXPECT_EQ(intact, 2000);
}

}  // namespace
}  // namespace guide::xml
