// The memory of one parse. The nodes that a parse makes, with their arrays and values, go to
// chunks and blocks of their own. While nothing but the document has reached the parsed tree,
// releasing the document gives that memory back in one step: a large tree is bigger than the
// cache, and walking it node by node costs as much as a good part of the parse. Anything that
// could see or change the tree from outside (a reference to one of its nodes, an edit, a node
// that goes alone) touches the arena; the tree is then released node by node, as any other.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "xml/pool.h"

namespace guide::xml {

// Inputs from this size up are read into an arena; smaller trees are released quickly
// anyway, and their arena would leave most of a chunk unused. With the plain heap every parse
// has one, so that the checked builds check the release in one step on every input.
#ifdef GUIDE_XML_PLAIN_HEAP
constexpr std::size_t kXmlArenaThreshold = 0;
#else
constexpr std::size_t kXmlArenaThreshold = 64 * 1024;
#endif

class TXmlArena : public TXmlArenaState {
  public:
    // What the release in one step must still do for an object that is not destroyed then.
    using TCleanup = void (*)(void* object) noexcept;

    // A new arena, with one reference for its owner.
    static TXmlArena* Create() { return new TXmlArena(); }

    // The parse's side.
    void CountNode() { ++nodes_; }
    std::uint32_t NodeCount() const { return nodes_; }
    void AddCleanup(TCleanup cleanup, void* object) { cleanups_.emplace_back(cleanup, object); }

    // The owner's side: whether nothing but the owner has reached the tree, and the two ways of
    // letting the arena go, each with the owner's reference.
    bool Untouched() const { return state.load(std::memory_order_acquire) == kClean; }
    // Gives back all memory of the tree at once; nothing may refer to the tree any more.
    void ReleaseAll() noexcept;
    // The tree was released node by node: the chunks go back as their last blocks do.
    void Abandon() noexcept;

    // The pool's side; every chunk and listed block holds a reference.
    void AdoptChunk(pool_detail::TChunk* chunk);
    void LinkBlock(pool_detail::TBlockHeader* block) noexcept;
    void UnlinkBlock(pool_detail::TBlockHeader* block) noexcept;
    void ReleaseReference() noexcept;

  private:
    TXmlArena() = default;

    std::atomic<std::int64_t> references_{1};
    std::uint32_t nodes_ = 0;
    std::vector<pool_detail::TChunk*> chunks_;
    std::vector<std::pair<TCleanup, void*>> cleanups_;
    std::mutex blocksMutex_;
    pool_detail::TBlockHeader* blocks_ = nullptr;
};

// While it lives, the allocations of this thread go to the arena (when one is given); then to
// the thread's own chunk again. A parse that ends by an exception touches the arena.
class TXmlArenaScope {
  public:
    explicit TXmlArenaScope(TXmlArena* arena);
    ~TXmlArenaScope();
    TXmlArenaScope(const TXmlArenaScope&) = delete;
    TXmlArenaScope& operator=(const TXmlArenaScope&) = delete;

  private:
    TXmlArena* arena_;
    pool_detail::TCursor saved_{};
    int exceptions_ = 0;
};

// For tests: how many trees were released in one step so far, in this process.
std::uint64_t XmlArenaReleasesInOneStep();

}  // namespace guide::xml
