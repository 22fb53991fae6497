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

// Stops handing out from the current chunk; true when all its blocks are already free, so
// that it can be used again at once.
bool retireCurrent() noexcept {
    TChunk* chunk = cursor.chunk;
    const std::int64_t handed = cursor.handedOut;
    return chunk->balance.fetch_add(handed, std::memory_order_acq_rel) == -handed;
}

void startChunk(TChunk* chunk) {
    chunk->balance.store(0, std::memory_order_relaxed);
    cursor.chunk = chunk;
    cursor.next = reinterpret_cast<char*>(chunk) + kFirstBlock;
    cursor.limit = reinterpret_cast<char*>(chunk) + kChunkSize;
    cursor.handedOut = 0;
}
#endif

}  // namespace

#ifndef GUIDE_XML_PLAIN_HEAP
namespace pool_detail {

constinit thread_local TCursor cursor{};

void* AllocateSlow(std::size_t bytes) {
    TChunk* reusable = cursor.chunk != nullptr && retireCurrent() ? cursor.chunk : nullptr;
    startChunk(reusable != nullptr ? reusable : takeChunk());
    void* block = cursor.next;
    cursor.next += bytes;
    ++cursor.handedOut;
    return block;
}

void Recycle(TChunk* chunk) noexcept {
    std::lock_guard lock(spareMutex);
    try {
        spareChunks->push_back(chunk);
    } catch (...) {
        ::operator delete (chunk, std::align_val_t{kChunkSize});
    }
}

}  // namespace pool_detail
#endif

}  // namespace guide::xml
