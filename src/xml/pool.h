// The memory of the library's objects and of their small arrays. A parse makes millions of
// small objects that mostly die together, with their document.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

// Under AddressSanitizer every block comes from the heap, so that each one is checked.
#if defined(__SANITIZE_ADDRESS__)
#define GUIDE_XML_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GUIDE_XML_PLAIN_HEAP 1
#endif
#endif

namespace guide::xml {

#ifdef GUIDE_XML_PLAIN_HEAP
constexpr bool kXmlPoolRecyclesChunks = false;
#else
constexpr bool kXmlPoolRecyclesChunks = true;
#endif
// Blocks up to this size come from the chunks; larger ones from the heap.
constexpr std::size_t kXmlPoolLargestBlock = 256;
// What a block is aligned to: no object of the library needs more.
constexpr std::size_t kXmlPoolAlignment = 8;

// What the pool and the objects see of an arena (arena.h): whether the memory of its parse may
// still go back in one step. Anything that could reach or change the parsed tree from outside
// touches the arena, which keeps it from being released that way.
struct TXmlArenaState {
    enum : std::uint8_t { kParsing, kClean, kTouched };

    // Reaching or changing the tree while it is being parsed is the parser's own business.
    void Touch() noexcept {
        if (state.load(std::memory_order_relaxed) == kClean) {
            state.store(kTouched, std::memory_order_release);
        }
    }
    // Touches the arena even during its parse.
    void Spoil() noexcept {
        if (state.load(std::memory_order_relaxed) != kTouched) {
            state.store(kTouched, std::memory_order_release);
        }
    }

    std::atomic<std::uint8_t> state{kParsing};
};

// The machinery behind the two calls below, in line because a parse makes millions of them.
namespace pool_detail {

constexpr std::size_t kGranule = kXmlPoolAlignment;
constexpr std::size_t kChunkSize = 256 * 1024;

// The head of a chunk. `balance` is minus the blocks freed until the chunk is retired (no
// longer handed out from); then the blocks handed out are added, so that it reaches 0 exactly
// when the last block of a retired chunk is freed.
// A chunk taken for an arena's parse holds a reference to the arena and, in its balance, one
// block more, which the arena gives back when it lets the chunk go.
struct alignas(64) TChunk {
    std::atomic<std::int64_t> balance;
    std::atomic<TXmlArenaState*> arena;
};

// Where this thread hands out from. Trivially destructible, so that threads need no destructor
// for it; a thread that ends leaves its current chunk in use.
struct TCursor {
    TChunk* chunk;
    char* next;
    char* limit;
    std::int64_t handedOut;
    // The arena that this thread's parse allocates for, or null.
    TXmlArenaState* arena;
};
extern constinit thread_local TCursor cursor;

// In front of every block that does not come from a chunk: the arena it was allocated for,
// which lists it, or null.
struct alignas(kXmlPoolAlignment) TBlockHeader {
    TXmlArenaState* arena;
    TBlockHeader* previous;
    TBlockHeader* next;
};
static_assert(sizeof(TBlockHeader) % kGranule == 0);

void* AllocateSlow(std::size_t bytes);
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* block) noexcept;
// The last block of a retired chunk was freed: the chunk is kept for later.
void RecycleChunk(TChunk* chunk) noexcept;
// The end of an arena's parse: its current chunk is retired.
void RetireArenaChunk() noexcept;
// Chunks whose blocks are all gone at once, kept for later.
void RecycleChunks(TChunk* const* chunks, std::size_t count) noexcept;

inline TChunk* ChunkOf(void* block) {
    return reinterpret_cast<TChunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
}

}  // namespace pool_detail

inline void* XmlPoolAllocate(std::size_t size) {
#ifndef GUIDE_XML_PLAIN_HEAP
    using namespace pool_detail;
    if (size <= kXmlPoolLargestBlock) {
        const std::size_t bytes = (size + kGranule - 1) & ~(kGranule - 1);
        TCursor& here = cursor;
        if (static_cast<std::size_t>(here.limit - here.next) < bytes) {
            return AllocateSlow(bytes);
        }
        void* block = here.next;
        here.next += bytes;
        ++here.handedOut;
        return block;
    }
#endif
    return pool_detail::AllocateLarge(size);
}

inline void XmlPoolFree(void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifndef GUIDE_XML_PLAIN_HEAP
    using namespace pool_detail;
    if (size <= kXmlPoolLargestBlock) {
        TChunk* chunk = ChunkOf(block);
        // A block of a parsed tree that goes alone means the tree was changed.
        if (TXmlArenaState* arena = chunk->arena.load(std::memory_order_relaxed)) {
            arena->Touch();
        }
        // Reaching 0 is only possible once the chunk is retired: before, the balance is only
        // ever lowered.
        if (chunk->balance.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            RecycleChunk(chunk);
        }
        return;
    }
#endif
    pool_detail::FreeLarge(block);
}

// The arena of a block of at most kXmlPoolLargestBlock bytes, or null.
inline TXmlArenaState* XmlArenaOfSmallBlock(void* block) {
#ifdef GUIDE_XML_PLAIN_HEAP
    return (static_cast<pool_detail::TBlockHeader*>(block) - 1)->arena;
#else
    return pool_detail::ChunkOf(block)->arena.load(std::memory_order_relaxed);
#endif
}

// The arena that allocations of this thread go to now, or null.
inline TXmlArenaState* XmlCurrentArena() {
    return pool_detail::cursor.arena;
}

}  // namespace guide::xml
