// The memory of the library's objects and of their small arrays. A parse makes millions of
// small objects that mostly die together, with their document.
#pragma once

#include <cstddef>

namespace guide::xml {

void* XmlPoolAllocate(std::size_t size);
void XmlPoolFree(void* block, std::size_t size) noexcept;

template <class T>
struct TXmlPoolAllocator {
    using value_type = T;
    TXmlPoolAllocator() = default;
    template <class U>
    TXmlPoolAllocator(const TXmlPoolAllocator<U>&) {}
    T* allocate(std::size_t count) { return static_cast<T*>(XmlPoolAllocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { XmlPoolFree(block, count * sizeof(T)); }
    friend bool operator==(const TXmlPoolAllocator&, const TXmlPoolAllocator&) { return true; }
};

}  // namespace guide::xml
