// The reference-counted base of every object of the library.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "xml/xml_base.h"

namespace guide::xml {

class TXmlBase {
  public:
    TXmlBase() = default;
    TXmlBase(const TXmlBase&) = delete;
    TXmlBase& operator=(const TXmlBase&) = delete;
    virtual ~TXmlBase() = default;

    void Retain() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    // The first reference to an object that no one else can see yet needs no atomic operation.
    void RetainFresh() noexcept { refs_.store(1, std::memory_order_relaxed); }
    // Drops one reference; the last one destroys the object. Destruction never recurses: objects
    // released while another is being destroyed wait in a queue, so that releasing a deep or long
    // tree needs no stack per level.
    void Dispose() noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destroy(this);
        }
    }
    std::int32_t RefCount() const { return refs_.load(std::memory_order_relaxed); }

    // Objects come from per-thread pools of a few sizes: a parse makes millions of them.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size) noexcept;

  private:
    static void destroy(TXmlBase* object) noexcept;

    std::atomic<std::int32_t> refs_{0};
};

// Small blocks from the same pools, for the arrays of nodes and attributes.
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

// The IXmlUnknown and IXmlBase operations of a class that implements the interface I.
#define XML_OBJECT_METHODS(I)                                                           \
    bool QueryInterface(const TGuid& iid, void** object) override {                     \
        return QueryObject(iid, object);                                                \
    }                                                                                   \
    void AddRef() noexcept override {                                                   \
        Retain();                                                                       \
    }                                                                                   \
    void Release() noexcept override {                                                  \
        Dispose();                                                                      \
    }                                                                                   \
    TXmlBase* Instance() override {                                                     \
        return this;                                                                    \
    }                                                                                   \
    bool QueryObject(const TGuid& iid, void** object) {                                 \
        if (iid == I::IID || iid == IXmlBase::IID) {                                    \
            I* self = this;                                                             \
            *object = iid == I::IID ? static_cast<void*>(self)                          \
                                    : static_cast<void*>(static_cast<IXmlBase*>(self)); \
            AddRef();                                                                   \
            return true;                                                                \
        }                                                                               \
        *object = nullptr;                                                              \
        return false;                                                                   \
    }

}  // namespace guide::xml
