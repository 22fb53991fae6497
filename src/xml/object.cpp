// Destruction of reference-counted objects without recursion.
#include "xml/object.h"

#include <vector>

namespace guide::xml {

namespace object_detail {

constinit thread_local int destroyDepth = 0;
constinit thread_local bool destroysQueued = false;

}  // namespace object_detail

namespace {

using object_detail::destroyDepth;

std::vector<TXmlBase*>& queue() {
    thread_local std::vector<TXmlBase*> pending;
    return pending;
}

}  // namespace

void TXmlBase::destroyDeep(TXmlBase* object) noexcept {
    try {
        queue().push_back(object);
        object_detail::destroysQueued = true;
        return;
    } catch (...) {
        // Out of memory for the queue: destroying at once is still correct, only deeper.
    }
    ++destroyDepth;
    delete object;
    --destroyDepth;
}

void TXmlBase::destroyQueued() noexcept {
    std::vector<TXmlBase*>& pending = queue();
    while (!pending.empty()) {
        TXmlBase* next = pending.back();
        pending.pop_back();
        ++destroyDepth;
        delete next;
        --destroyDepth;
    }
    object_detail::destroysQueued = false;
}

}  // namespace guide::xml
