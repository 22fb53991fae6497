// Small blocks are handed out in order from aligned chunks, so that a tree built in document
// order lies in memory in that order and is walked without cache misses. A block is never
// reused alone: a chunk is reused once every block in it has been freed, which is what
// happens when a document goes. Each chunk keeps a balance of its blocks; frees may come from
// any thread.
#include "xml/pool.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <span>
#include <vector>

#include "xml/arena.h"

namespace guide::xml {
namespace {

#ifndef GUIDE_XML_PLAIN_HEAP
using namespace pool_detail;

constexpr std::size_t kFirstBlock = sizeof(TChunk);

// Free chunks, shared by all threads; the memory is kept for the next documents.
std::mutex spareMutex;
std::vector<TChunk*>* spareChunks = new std::vector<TChunk*>();

TChunk* takeChunk() {
    {
        std::lock_guard lock(spareMutex);
        if (!spareChunks->empty()) {
            TChunk* chunk = spareChunks->back();
            spareChunks->pop_back();
            return chunk;
        }
    }
    void* memory = ::operator new (kChunkSize, std::align_val_t{kChunkSize});
    return new (memory) TChunk{};
}

void keepSpare(TChunk* chunk) noexcept {
    try {
        spareChunks->push_back(chunk);
    } catch (...) {
        ::operator delete (chunk, std::align_val_t{kChunkSize});
    }
}

// Stops handing out from the current chunk; true when all its blocks are already free, so
// that it can be used again at once. A chunk of an arena keeps one block more until the arena
// lets it go.
bool retireCurrent() noexcept {
    TChunk* chunk = cursor.chunk;
    const std::int64_t handed = cursor.handedOut + (cursor.arena != nullptr ? 1 : 0);
    return chunk->balance.fetch_add(handed, std::memory_order_acq_rel) == -handed;
}

void startChunk(TChunk* chunk) {
    chunk->balance.store(0, std::memory_order_relaxed);
    chunk->arena.store(cursor.arena, std::memory_order_relaxed);
    cursor.chunk = chunk;
    cursor.next = reinterpret_cast<char*>(chunk) + kFirstBlock;
    cursor.limit = reinterpret_cast<char*>(chunk) + kChunkSize;
    cursor.handedOut = 0;
}
#endif

}  // namespace

namespace pool_detail {

constinit thread_local TCursor cursor{};

#ifndef GUIDE_XML_PLAIN_HEAP
void* AllocateSlow(std::size_t bytes) {
    TChunk* reusable = cursor.chunk != nullptr && retireCurrent() ? cursor.chunk : nullptr;
    TChunk* chunk = reusable != nullptr ? reusable : takeChunk();
    if (cursor.arena != nullptr) {
        try {
            static_cast<TXmlArena*>(cursor.arena)->AdoptChunk(chunk);
        } catch (...) {
            {
                std::lock_guard lock(spareMutex);
                keepSpare(chunk);
            }
            // The retired chunk hands out nothing more.
            TXmlArenaState* arena = cursor.arena;
            cursor = TCursor{};
            cursor.arena = arena;
            throw;
        }
    }
    startChunk(chunk);
    void* block = cursor.next;
    cursor.next += bytes;
    ++cursor.handedOut;
    return block;
}

void RecycleChunk(TChunk* chunk) noexcept {
    auto* arena = static_cast<TXmlArena*>(chunk->arena.exchange(nullptr));
    {
        std::lock_guard lock(spareMutex);
        keepSpare(chunk);
    }
    if (arena != nullptr) {
        arena->ReleaseReference();
    }
}

void RetireArenaChunk() noexcept {
    // The block the chunk holds for the arena keeps it from being all free here; the cursor is
    // the thread's own again right after.
    if (cursor.chunk != nullptr) {
        retireCurrent();
    }
}

void RecycleChunks(TChunk* const* chunks, std::size_t count) noexcept {
    std::lock_guard lock(spareMutex);
    for (TChunk* chunk : std::span(chunks, count)) {
        chunk->arena.store(nullptr, std::memory_order_relaxed);
        keepSpare(chunk);
    }
}
#else
void RetireArenaChunk() noexcept {}
void RecycleChunks(TChunk* const*, std::size_t) noexcept {}
#endif

void* AllocateLarge(std::size_t bytes) {
    auto* header = static_cast<TBlockHeader*>(::operator new(sizeof(TBlockHeader) + bytes));
    header->arena = cursor.arena;
    header->previous = nullptr;
    header->next = nullptr;
    if (header->arena != nullptr) {
        static_cast<TXmlArena*>(header->arena)->LinkBlock(header);
    }
    return header + 1;
}

void FreeLarge(void* block) noexcept {
    TBlockHeader* header = static_cast<TBlockHeader*>(block) - 1;
    if (header->arena != nullptr) {
        static_cast<TXmlArena*>(header->arena)->UnlinkBlock(header);
    }
    ::operator delete(header);
}

}  // namespace pool_detail

}  // namespace guide::xml
