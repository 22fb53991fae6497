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
#include <vector>

namespace guide::xml {
namespace {

#ifndef GUIDE_XML_PLAIN_HEAP
constexpr std::size_t kGranule = 16;
constexpr std::size_t kChunkSize = 256 * 1024;

// The head of a chunk. `balance` is minus the blocks freed until the chunk is retired (no
// longer handed out from); then the blocks handed out are added, so that it reaches 0 exactly
// when the last block of a retired chunk is freed.
struct alignas(64) TChunk {
    std::atomic<std::int64_t> balance;
};
constexpr std::size_t kFirstBlock = sizeof(TChunk);

// Trivially destructible, so that threads need no destructor for it. A thread that ends
// leaves its current chunk in use.
struct TThreadPool {
    TChunk* chunk;
    char* next;
    char* limit;
    std::int64_t handedOut;
};
thread_local TThreadPool pool;

// Free chunks, shared by all threads; the memory is kept for the next documents.
std::mutex spareMutex;
std::vector<TChunk*>* spareChunks = new std::vector<TChunk*>();

TChunk* chunkOf(void* block) {
    return reinterpret_cast<TChunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(kChunkSize - 1));
}

void putSpare(TChunk* chunk) noexcept {
    std::lock_guard lock(spareMutex);
    try {
        spareChunks->push_back(chunk);
    } catch (...) {
        ::operator delete (chunk, std::align_val_t{kChunkSize});
    }
}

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

// Stops handing out from the current chunk; true when all its blocks are already free, so
// that it can be used again at once.
bool retireCurrent() noexcept {
    TChunk* chunk = pool.chunk;
    const std::int64_t handed = pool.handedOut;
    return chunk->balance.fetch_add(handed, std::memory_order_acq_rel) == -handed;
}

void startChunk(TChunk* chunk) {
    chunk->balance.store(0, std::memory_order_relaxed);
    pool.chunk = chunk;
    pool.next = reinterpret_cast<char*>(chunk) + kFirstBlock;
    pool.limit = reinterpret_cast<char*>(chunk) + kChunkSize;
    pool.handedOut = 0;
}

// Out of line, so that the common path stays short.
[[gnu::noinline]] void* allocateSlow(std::size_t bytes) {
    TChunk* reusable = pool.chunk != nullptr && retireCurrent() ? pool.chunk : nullptr;
    startChunk(reusable != nullptr ? reusable : takeChunk());
    void* block = pool.next;
    pool.next += bytes;
    ++pool.handedOut;
    return block;
}
#endif

}  // namespace

void* XmlPoolAllocate(std::size_t size) {
#ifndef GUIDE_XML_PLAIN_HEAP
    if (size <= kXmlPoolLargestBlock) {
        const std::size_t bytes = (size + kGranule - 1) & ~(kGranule - 1);
        if (static_cast<std::size_t>(pool.limit - pool.next) < bytes) {
            return allocateSlow(bytes);
        }
        void* block = pool.next;
        pool.next += bytes;
        ++pool.handedOut;
        return block;
    }
#endif
    return ::operator new(size);
}

void XmlPoolFree(void* block, [[maybe_unused]] std::size_t size) noexcept {
#ifndef GUIDE_XML_PLAIN_HEAP
    if (size <= kXmlPoolLargestBlock) {
        TChunk* chunk = chunkOf(block);
        // Reaching 0 is only possible once the chunk is retired: before, the balance is only
        // ever lowered.
        if (chunk->balance.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            putSpare(chunk);
        }
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace guide::xml
