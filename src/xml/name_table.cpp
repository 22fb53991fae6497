// Interning names: 1009 buckets in insertion order, found through a hash index.
#include "xml/name_table.h"

#include <cstring>

namespace guide::xml {

std::uint32_t XmlNameHash(std::string_view name) {
    std::uint32_t hash = 0;
    for (char byte : name) {
        hash += (hash << 6) ^ static_cast<unsigned char>(byte);
    }
    return hash;
}

TXmlNameTable::TXmlNameTable() {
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

const TXmlNameRec*& TXmlNameTable::slotOf(std::uint32_t hash) {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = (hash * 0x9E3779B1u) & mask;
    while (index_[slot] != nullptr && index_[slot]->hash != hash) {
        slot = (slot + 1) & mask;
    }
    return index_[slot];
}

void TXmlNameTable::growIndex() {
    std::vector<const TXmlNameRec*> old(index_.size() * 2, nullptr);
    old.swap(index_);
    for (const TXmlNameRec* record : old) {
        if (record != nullptr) {
            slotOf(record->hash) = record;
        }
    }
}

const TXmlNameRec* TXmlNameTable::store(std::string_view name, std::uint32_t hash) {
    const std::size_t size = (sizeof(TXmlNameRec) + name.size() + 1 + alignof(TXmlNameRec) - 1) /
                             alignof(TXmlNameRec) * alignof(TXmlNameRec);
    if (size > blockLeft_) {
        const std::size_t blockSize = size > 2048 ? size : 4096;
        blocks_.push_back(std::make_unique<std::uint8_t[]>(blockSize));
        blockNext_ = blocks_.back().get();
        blockLeft_ = blockSize;
    }
    auto* record =
        new (blockNext_) TXmlNameRec{hash, static_cast<std::uint32_t>(name.size()), nullptr};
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
    const std::uint32_t hash = XmlNameHash(name);
    const TXmlNameRec*& first = slotOf(hash);
    const TXmlNameRec* last = nullptr;
    for (const TXmlNameRec* record = first; record != nullptr; record = record->nextSameHash) {
        if (record->length == name.size() &&
            std::memcmp(record + 1, name.data(), name.size()) == 0) {
            return NameId(record);
        }
        last = record;
    }
    const TXmlNameRec* record = store(name, hash);
    buckets_[hash % kBucketCount].push_back(record);
    ++count_;
    if (last != nullptr) {
        const_cast<TXmlNameRec*>(last)->nextSameHash = record;
    } else {
        first = record;
        if (++indexUsed_ * 2 > index_.size()) {
            growIndex();
        }
    }
    return NameId(record);
}

std::string TXmlNameTable::NameOf(NameId id) {
    return std::string(TextOf(id));
}

NameId TXmlNameTable::FindByHash(std::uint32_t hash) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = (hash * 0x9E3779B1u) & mask;
    while (index_[slot] != nullptr) {
        if (index_[slot]->hash == hash) {
            return NameId(index_[slot]);
        }
        slot = (slot + 1) & mask;
    }
    return {};
}

void TXmlNameTable::ClearBuckets() {
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    index_.assign(64, nullptr);
    indexUsed_ = 0;
    count_ = 0;
    internPredefined();
}

}  // namespace guide::xml
