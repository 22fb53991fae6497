// The reference-counted base of every object of the library.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "xml/pool.h"
#include "xml/xml_base.h"

namespace guide::xml {

namespace object_detail {

// Objects released by a destructor are destroyed at once up to this many levels deep, which
// walks a tree in the order it lies in memory; deeper ones wait in a queue, so that releasing
// a deep tree costs heap, not stack.
constexpr int kDirectDepth = 64;
// How deep destructions nest on this thread, and whether some wait in its queue.
extern constinit thread_local int destroyDepth;
extern constinit thread_local bool destroysQueued;

}  // namespace object_detail

class TXmlBase {
  public:
    TXmlBase() = default;
    TXmlBase(const TXmlBase&) = delete;
    TXmlBase& operator=(const TXmlBase&) = delete;
    virtual ~TXmlBase() = default;

    void Retain() noexcept {
        refs_.fetch_add(1, std::memory_order_relaxed);
        // A parsed node that someone takes hold of may outlive its document's memory.
        if (inArena_) {
            XmlArenaOfSmallBlock(this)->Touch();
        }
    }
    // The first reference to an object that no one else can see yet needs no atomic operation.
    void RetainFresh() noexcept { refs_.store(1, std::memory_order_relaxed); }
    // Drops one reference; the last one destroys the object. Destruction nests only a bounded
    // number of levels: objects released deeper wait in a queue, so that releasing a deep or
    // long tree needs no stack per level.
    void Dispose() noexcept {
        // The only reference needs no atomic decrement: whoever drops it is the only one who
        // can still reach the object. A locked operation waits for every store before it, and
        // a tree's release is full of stores.
        if (refs_.load(std::memory_order_acquire) == 1 ||
            refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destroy(this);
        }
    }
    // Drops `count` references at once.
    void DisposeMany(std::int32_t count) noexcept {
        if (count > 0 && refs_.fetch_sub(count, std::memory_order_acq_rel) == count) {
            destroy(this);
        }
    }
    std::int32_t RefCount() const { return refs_.load(std::memory_order_relaxed); }

    // Objects come from the library's pool: a parse makes millions of them.
    static void* operator new(std::size_t size) { return XmlPoolAllocate(size); }
    static void operator delete(void* object, std::size_t size) noexcept {
        XmlPoolFree(object, size);
    }

  protected:
    explicit TXmlBase(std::int16_t kind) : kind_(kind) {}

    // What kind of object this is, for the derived classes that need it (the node kind), and
    // whether it was made in an arena (arena.h), where it starts its block; both fill the room
    // after the count.
    const std::int16_t kind_ = 0;
    bool inArena_ = false;

  private:
    // In line: every node of a released tree comes here.
    static void destroy(TXmlBase* object) noexcept {
        int& depth = object_detail::destroyDepth;
        if (depth >= object_detail::kDirectDepth) {
            destroyDeep(object);
            return;
        }
        ++depth;
        delete object;
        if (--depth == 0 && object_detail::destroysQueued) {
            destroyQueued();
        }
    }
    static void destroyDeep(TXmlBase* object) noexcept;
    static void destroyQueued() noexcept;

    std::atomic<std::int32_t> refs_{0};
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
