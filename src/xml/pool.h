// The memory of the library's objects and of their small arrays. A parse makes millions of
// small objects that mostly die together, with their document.
#pragma once

#include <cstddef>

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
