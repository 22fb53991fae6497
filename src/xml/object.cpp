// Destruction of reference-counted objects without recursion.
#include "xml/object.h"

#include <vector>

namespace guide::xml {

void* TXmlBase::operator new(std::size_t size) {
    return XmlPoolAllocate(size);
}

void TXmlBase::operator delete(void* object, std::size_t size) noexcept {
    XmlPoolFree(object, size);
}

namespace {

// Objects released by a destructor are destroyed at once up to this many levels deep, which
// walks a tree in the order it lies in memory; deeper ones wait in a queue, so that releasing
// a deep tree costs heap, not stack.
constexpr int kDirectDepth = 64;

}  // namespace

void TXmlBase::destroy(TXmlBase* object) noexcept {
    thread_local std::vector<TXmlBase*> pending;
    thread_local int depth = 0;
    if (depth >= kDirectDepth) {
        try {
            pending.push_back(object);
            return;
        } catch (...) {
            // Out of memory for the queue: destroying at once is still correct, only deeper.
        }
    }
    ++depth;
    delete object;
    --depth;
    if (depth > 0) {
        return;
    }
    while (!pending.empty()) {
        TXmlBase* next = pending.back();
        pending.pop_back();
        ++depth;
        delete next;
        --depth;
    }
}

}  // namespace guide::xml
