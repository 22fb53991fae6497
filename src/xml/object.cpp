// Destruction of reference-counted objects without recursion.
#include "xml/object.h"

#include <vector>

namespace guide::xml {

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
