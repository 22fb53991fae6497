/*
 * Keeps one reference count over an arena's owner, chunks and listed blocks, and deletes the arena
 * when the last of them lets go. A scope points the thread's pool cursor at the arena during a
 * parse and settles its state at the end; the owner then calls either ReleaseAll or Abandon, once.
 */
#include "xml/arena.h"

#include <exception>

namespace guide::xml {

namespace {
std::atomic<std::uint64_t> releasesInOneStep{0};
}  // namespace

void TXmlArena::ReleaseAll() noexcept {
    // Cleanups run first, while the memory of their objects still exists.
    for (const auto& [cleanup, object] : cleanups_) {
        cleanup(object);
    }
    std::int64_t released = 0;
    for (pool_detail::TBlockHeader* block = std::exchange(blocks_, nullptr); block != nullptr;) {
        pool_detail::TBlockHeader* next = block->next;
        ::operator delete(block);
        block = next;
        ++released;
    }
    pool_detail::RecycleChunks(chunks_.data(), chunks_.size());
    released += static_cast<std::int64_t>(chunks_.size());
    // Subtracts all but the owner's reference: with 3 blocks and 2 chunks the count goes from 6 to
    // 1, and ReleaseReference then deletes the arena.
    references_.fetch_sub(released, std::memory_order_acq_rel);
    releasesInOneStep.fetch_add(1, std::memory_order_relaxed);
    ReleaseReference();
}

void TXmlArena::Abandon() noexcept {
    Spoil();
    cleanups_ = {};
#ifndef GUIDE_XML_PLAIN_HEAP
    // Each chunk gives back the block it held for the arena; its last block recycles it.
    const std::vector<pool_detail::TChunk*> chunks = std::move(chunks_);
    for (pool_detail::TChunk* chunk : chunks) {
        if (chunk->balance.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            pool_detail::RecycleChunk(chunk);
        }
    }
#endif
    ReleaseReference();
}

void TXmlArena::AdoptChunk(pool_detail::TChunk* chunk) {
    chunks_.push_back(chunk);
    references_.fetch_add(1, std::memory_order_relaxed);
}

// Expects block->previous to be null already, since only the old head's link is set here.
void TXmlArena::LinkBlock(pool_detail::TBlockHeader* block) noexcept {
    references_.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard lock(blocksMutex_);
    block->next = blocks_;
    if (blocks_ != nullptr) {
        blocks_->previous = block;
    }
    blocks_ = block;
}

void TXmlArena::UnlinkBlock(pool_detail::TBlockHeader* block) noexcept {
    Touch();
    {
        std::lock_guard lock(blocksMutex_);
        if (block->previous != nullptr) {
            block->previous->next = block->next;
        } else {
            blocks_ = block->next;
        }
        if (block->next != nullptr) {
            block->next->previous = block->previous;
        }
    }
    // Outside the lock's scope, because this may delete the arena together with its mutex.
    ReleaseReference();
}

void TXmlArena::ReleaseReference() noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

TXmlArenaScope::TXmlArenaScope(TXmlArena* arena) : arena_(arena) {
    if (arena_ == nullptr) {
        return;
    }
    saved_ = pool_detail::cursor;
    pool_detail::cursor = pool_detail::TCursor{};
    pool_detail::cursor.arena = arena_;
    // Compared again at the end, so a parse run during unwinding (1 before, 1 after) still counts
    // as successful.
    exceptions_ = std::uncaught_exceptions();
}

TXmlArenaScope::~TXmlArenaScope() {
    if (arena_ == nullptr) {
        return;
    }
    pool_detail::RetireArenaChunk();
    pool_detail::cursor = saved_;
    if (std::uncaught_exceptions() > exceptions_) {
        arena_->Spoil();
        return;
    }
    std::uint8_t parsing = TXmlArenaState::kParsing;
    // Succeeds only from kParsing, so a touch made during the parse is not overwritten.
    arena_->state.compare_exchange_strong(parsing, TXmlArenaState::kClean,
                                          std::memory_order_acq_rel);
}

std::uint64_t XmlArenaReleasesInOneStep() {
    return releasesInOneStep.load(std::memory_order_relaxed);
}

}  // namespace guide::xml
