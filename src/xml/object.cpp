// Destruction of reference-counted objects without recursion.
#include "xml/object.h"

#include <vector>

namespace guide::xml {

namespace {

// Objects released by a destructor are destroyed at once up to this many levels deep, which
// walks a tree in the order it lies in memory; deeper ones wait in a queue, so that releasing
// a deep tree costs heap, not stack.
constexpr int kDirectDepth = 64;

// Plain values, so that the common path needs no check that they are constructed.
thread_local int depth = 0;
thread_local bool queued = false;

std::vector<TXmlBase*>& queue() {
    thread_local std::vector<TXmlBase*> pending;
    return pending;
}

// False when the queue has no room: destroying at once is still correct, only deeper.
[[gnu::noinline]] bool enqueue(TXmlBase* object) noexcept {
    try {
        queue().push_back(object);
        queued = true;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

[[gnu::noinline]] void TXmlBase::destroyQueued() noexcept {
    std::vector<TXmlBase*>& pending = queue();
    while (!pending.empty()) {
        TXmlBase* next = pending.back();
        pending.pop_back();
        ++depth;
        delete next;
        --depth;
    }
    queued = false;
}

void TXmlBase::destroy(TXmlBase* object) noexcept {
    if (depth >= kDirectDepth && enqueue(object)) {
        return;
    }
    ++depth;
    delete object;
    if (--depth == 0 && queued) {
        destroyQueued();
    }
}

}  // namespace guide::xml
