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

// The machinery behind the two calls below, in line because a parse makes millions of them.
namespace pool_detail {

constexpr std::size_t kGranule = kXmlPoolAlignment;
constexpr std::size_t kChunkSize = 256 * 1024;

// The head of a chunk. `balance` is minus the blocks freed until the chunk is retired (no
// longer handed out from); then the blocks handed out are added, so that it reaches 0 exactly
// when the last block of a retired chunk is freed.
struct alignas(64) TChunk {
    std::atomic<std::int64_t> balance;
};

// Where this thread hands out from. Trivially destructible, so that threads need no destructor
// for it; a thread that ends leaves its current chunk in use.
struct TCursor {
    TChunk* chunk;
    char* next;
    char* limit;
    std::int64_t handedOut;
};
extern constinit thread_local TCursor cursor;

void* AllocateSlow(std::size_t bytes);
// The last block of a retired chunk was freed: the chunk is kept for later.
void Recycle(TChunk* chunk) noexcept;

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
    return ::operator new(size);
}

inline void XmlPoolFree(void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifndef GUIDE_XML_PLAIN_HEAP
    using namespace pool_detail;
    if (size <= kXmlPoolLargestBlock) {
        TChunk* chunk = ChunkOf(block);
        // Reaching 0 is only possible once the chunk is retired: before, the balance is only
        // ever lowered.
        if (chunk->balance.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Recycle(chunk);
        }
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace guide::xml
