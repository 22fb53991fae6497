// Interning names: 1009 buckets in insertion order, found through an index by a keyed hash.
#include "xml/name_table.h"

#include <algorithm>
#include <cstring>

#include "xml/keyed_hash.h"

namespace guide::xml {

// Stores names as records in block memory and hands out ids that point at them. Intern probes the
// index with the keyed hash; a name it does not find is stored, entered in the index and appended
// to the bucket of its 32-bit hash. FindByHash and FirstSameHash search by that second hash in a
// sorted copy of the buckets, which byHash rebuilds when its size no longer matches the name
// count.
std::uint32_t XmlNameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (char byte : name) {
        // The cast keeps a byte above 127 from being sign-extended. For "ab": 97, then 97 + (6208
        // ^ 98) = 97 + 6178 = 6275.
        hash += (hash << 6) ^ static_cast<unsigned char>(byte);
    }
    return hash;
}

TXmlNameTable::TXmlNameTable() {
    // The size must be a power of two, since slotOf turns a hash into a slot with size - 1 as a
    // mask.
    index_.assign(64, nullptr);
    internPredefined();
}

void TXmlNameTable::internPredefined() {
    text_ = Intern("#text");
    cdata_ = Intern("#cdata-section");
    comment_ = Intern("#comment");
    document_ = Intern("#document");
    xml_ = Intern("xml");
    encoding_ = Intern("encoding");
}

// The slot that holds the name, or the empty slot where it goes.
const TXmlNameRec*& TXmlNameTable::slotOf(std::string_view name, std::uint64_t keyed) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = static_cast<std::size_t>(keyed) & mask;
    // Ends because Intern keeps the index at most half full, so an empty slot turns up.
    for (;;) {
        const TXmlNameRec* record = index_[slot];
        if (record == nullptr || (record->keyed == keyed && record->Text() == name)) {
            return index_[slot];
        }
        slot = (slot + 1) & mask;
    }
}

void TXmlNameTable::growIndex() {
    std::vector<const TXmlNameRec*> old(index_.size() * 2, nullptr);
    // slotOf searches index_, so the larger array must be in place before the records are entered
    // again.
    old.swap(index_);
    for (const TXmlNameRec* record : old) {
        if (record != nullptr) {
            slotOf(record->Text(), record->keyed) = record;
        }
    }
}

const TXmlNameRec* TXmlNameTable::store(std::string_view name, std::uint32_t hash,
                                        std::uint64_t keyed) {
    // Rounded up so that the next record starts aligned: with a 16-byte record aligned to 8, a
    // 5-byte name needs 22 bytes and takes 24.
    const std::size_t size = (sizeof(TXmlNameRec) + name.size() + 1 + alignof(TXmlNameRec) - 1) /
                             alignof(TXmlNameRec) * alignof(TXmlNameRec);
    if (size > blockLeft_) {
        const std::size_t blockSize = size > 2048 ? size : 4096;
        blocks_.push_back(std::make_unique<std::uint8_t[]>(blockSize));
        blockNext_ = blocks_.back().get();
        blockLeft_ = blockSize;
    }
    auto* record =
        new (blockNext_) TXmlNameRec{hash, static_cast<std::uint32_t>(name.size()), keyed};
    char* text = reinterpret_cast<char*>(record + 1);
    std::memcpy(text, name.data(), name.size());
    text[name.size()] = '\0';
    blockNext_ += size;
    blockLeft_ -= size;
    return record;
}

NameId TXmlNameTable::Intern(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    const std::uint64_t keyed = XmlKeyedHash(name);
    const TXmlNameRec*& slot = slotOf(name, keyed);
    if (slot != nullptr) {
        return NameId(slot);
    }
    const std::uint32_t hash = XmlNameHash(name);
    const TXmlNameRec* record = store(name, hash, keyed);
    // Written before growIndex, which would leave the reference pointing into the old array.
    slot = record;
    buckets_[hash % kBucketCount].push_back(record);
    // The 33rd name doubles an index of 64 slots.
    if (++count_ * 2 > index_.size()) {
        growIndex();
    }
    return NameId(record);
}

std::string TXmlNameTable::NameOf(NameId id) {
    return std::string(TextOf(id));
}

const std::vector<const TXmlNameRec*>& TXmlNameTable::byHash() {
    if (byHash_.size() != count_) {
        byHash_.clear();
        byHash_.reserve(count_);
        ForEachName([&](NameId id) { byHash_.push_back(id.Record()); });
        // Stable, so that of the names with one hash the one the binary form lists first
        // comes first.
        std::stable_sort(
            byHash_.begin(), byHash_.end(),
            [](const TXmlNameRec* a, const TXmlNameRec* b) { return a->hash < b->hash; });
    }
    return byHash_;
}

NameId TXmlNameTable::FindByHash(std::uint32_t hash) {
    const auto& sorted = byHash();
    const auto found = std::lower_bound(
        sorted.begin(), sorted.end(), hash,
        [](const TXmlNameRec* record, std::uint32_t wanted) { return record->hash < wanted; });
    return found != sorted.end() && (*found)->hash == hash ? NameId(*found) : NameId();
}

std::pair<NameId, NameId> TXmlNameTable::FirstSameHash() {
    const auto& sorted = byHash();
    const auto same = std::adjacent_find(
        sorted.begin(), sorted.end(),
        [](const TXmlNameRec* a, const TXmlNameRec* b) { return a->hash == b->hash; });
    if (same == sorted.end()) {
        return {};
    }
    return {NameId(same[0]), NameId(same[1])};
}

void TXmlNameTable::ClearBuckets() {
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    index_.assign(64, nullptr);
    // Otherwise a table refilled to the same count would pass the size test in byHash with the old
    // records.
    byHash_.clear();
    count_ = 0;
    internPredefined();
}

}  // namespace guide::xml
