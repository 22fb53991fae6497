// Destruction of reference-counted objects without recursion.
#include "xml/object.h"

#include <mutex>
#include <new>
#include <vector>

namespace guide::xml {
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define GUIDE_XML_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GUIDE_XML_PLAIN_HEAP 1
#endif
#endif

#ifndef GUIDE_XML_PLAIN_HEAP
constexpr std::size_t kGranule = 16;
constexpr std::size_t kSizeClasses = 16;  // objects up to 256 bytes
constexpr std::size_t kChunkSize = 256 * 1024;

struct TFreeBlock {
    TFreeBlock* next;
};

// Trivially destructible, so that threads need no destructor for it; the chunks stay reachable
// from `chunks` for the life of the process.
struct TThreadPool {
    TFreeBlock* free[kSizeClasses];
    char* next;
    std::size_t left;
};
thread_local TThreadPool pool;

std::mutex chunkMutex;
std::vector<void*>* chunks = new std::vector<void*>();

std::size_t sizeClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

#endif

}  // namespace

void* XmlPoolAllocate(std::size_t size) {
#ifndef GUIDE_XML_PLAIN_HEAP
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass < kSizeClasses) {
        if (TFreeBlock* block = pool.free[sizeClass]) {
            pool.free[sizeClass] = block->next;
            // The next block is read by the next allocation: start loading it now.
            __builtin_prefetch(block->next, 1);
            return block;
        }
        const std::size_t bytes = (sizeClass + 1) * kGranule;
        if (pool.left < bytes) {
            void* chunk = ::operator new(kChunkSize);
            {
                std::lock_guard lock(chunkMutex);
                chunks->push_back(chunk);
            }
            pool.next = static_cast<char*>(chunk);
            pool.left = kChunkSize;
        }
        void* object = pool.next;
        pool.next += bytes;
        pool.left -= bytes;
        return object;
    }
#endif
    return ::operator new(size);
}

void XmlPoolFree(void* object, [[maybe_unused]] std::size_t size) noexcept {
#ifndef GUIDE_XML_PLAIN_HEAP
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass < kSizeClasses) {
        auto* block = static_cast<TFreeBlock*>(object);
        block->next = pool.free[sizeClass];
        pool.free[sizeClass] = block;
        return;
    }
#endif
    ::operator delete(object);
}

void* TXmlBase::operator new(std::size_t size) {
    return XmlPoolAllocate(size);
}

void TXmlBase::operator delete(void* object, std::size_t size) noexcept {
    XmlPoolFree(object, size);
}

void TXmlBase::destroy(TXmlBase* object) noexcept {
    thread_local std::vector<TXmlBase*> pending;
    thread_local bool draining = false;
    if (draining) {
        // Destructors release what they hold; those objects wait here instead of nesting.
        try {
            pending.push_back(object);
            return;
        } catch (...) {
            // Out of memory for the queue: destroying at once is still correct, only deeper.
        }
        delete object;
        return;
    }
    draining = true;
    delete object;
    while (!pending.empty()) {
        TXmlBase* next = pending.back();
        pending.pop_back();
        delete next;
    }
    draining = false;
}

}  // namespace guide::xml
