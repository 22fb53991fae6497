// The name table of a document: every element, attribute and processing-instruction name is
// interned once; a NameId is the identity of the stored record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/object.h"
#include "xml/xml.h"

namespace guide::xml {

struct TXmlNameRec {
    // The hash of the binary form: names travel as it.
    std::uint32_t hash;
    std::uint32_t length;
    // The keyed hash that finds the record when the name is interned again.
    std::uint64_t keyed;
    std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), length}; }
};

// The hash of the name table: h = h + ((h << 6) ^ b) over the bytes, in 32 bits.
std::uint32_t XmlNameHash(std::string_view name);

class TXmlNameTable final : public TXmlBase, public IXmlNameTable {
  public:
    static constexpr std::uint32_t kBucketCount = 1009;

    TXmlNameTable();
    XML_OBJECT_METHODS(IXmlNameTable)

    NameId Intern(std::string_view name) override;
    std::string NameOf(NameId id) override;

    static std::string_view TextOf(NameId id) {
        return id.IsNull() ? std::string_view() : id.Record()->Text();
    }

    NameId TextId() const { return text_; }
    NameId CDATASectionId() const { return cdata_; }
    NameId CommentId() const { return comment_; }
    NameId DocumentId() const { return document_; }
    NameId XmlId() const { return xml_; }
    NameId EncodingId() const { return encoding_; }

    // For the binary form: the names bucket by bucket, each in insertion order.
    std::uint32_t NameCount() const { return count_; }
    template <class F>
    void ForEachName(F&& visit) const {
        for (const auto& bucket : buckets_) {
            for (const TXmlNameRec* record : bucket) {
                visit(NameId(record));
            }
        }
    }
    // The first name of the hash's bucket with that hash, or the null id.
    NameId FindByHash(std::uint32_t hash);
    // Two different names with one hash, which the binary form cannot tell apart, or two null
    // ids.
    std::pair<NameId, NameId> FirstSameHash();
    // Empties every bucket; ids handed out before stay readable but are no longer found. The
    // predefined names are interned again.
    void ClearBuckets();

  private:
    const TXmlNameRec* store(std::string_view name, std::uint32_t hash, std::uint64_t keyed);
    const TXmlNameRec*& slotOf(std::string_view name, std::uint64_t keyed);
    void growIndex();
    void internPredefined();
    const std::vector<const TXmlNameRec*>& byHash();

    std::array<std::vector<const TXmlNameRec*>, kBucketCount> buckets_;
    // Open-addressed index by the keyed hash: interning costs the same whatever names a
    // document holds, also names made to share the binary form's hash, which is easy to do.
    std::vector<const TXmlNameRec*> index_;
    // The records in the binary form's order, sorted by its hash; made when a look-up by that
    // hash needs it after new names came in.
    std::vector<const TXmlNameRec*> byHash_;
    std::uint32_t count_ = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::size_t blockLeft_ = 0;
    std::uint8_t* blockNext_ = nullptr;
    NameId text_, cdata_, comment_, document_, xml_, encoding_;
};

}  // namespace guide::xml
