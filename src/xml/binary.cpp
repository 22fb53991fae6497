// The binary form of a document: writing it, and reading it after the signature.
#include <algorithm>
#include <istream>
#include <unordered_map>

#include "xml/binary_io.h"
#include "xml/byte_sink.h"
#include "xml/format.h"
#include "xml/messages.h"
#include "xml/nodes.h"

namespace guide::xml {
namespace {

// Names travel as the hashes of their texts.
std::int32_t nameReference(NameId id) {
    return static_cast<std::int32_t>(XmlNameHash(TXmlNameTable::TextOf(id)));
}

class TBinaryDocumentWriter {
  public:
    TBinaryDocumentWriter(TBinXmlWriter& out, std::uint32_t flags)
        : out_(out), utf16_((flags & kBinaryXmlUtf16) != 0) {}

    void Write(TXmlDocument& document) {
        writeNames(*document.Table());
        // Children are written after their parent's body, without recursion.
        enterBody(document);
        while (!stack_.empty()) {
            TFrame& top = stack_.back();
            const TXmlNodeArray* items = &top.node->ChildArray();
            if (top.next == items->size()) {
                stack_.pop_back();
                continue;
            }
            writeChild(*(*items)[top.next++]);
        }
    }

  private:
    struct TFrame {
        TXmlNode* node;
        std::size_t next;
    };

    void writeNames(const TXmlNameTable& table) {
        out_.WritePacked(static_cast<std::int32_t>(table.NameCount()));
        table.ForEachName([&](NameId id) { out_.WriteString(TXmlNameTable::TextOf(id), utf16_); });
    }

    // The attributes and the child count; the children follow through the stack.
    void enterBody(TXmlNode& node) {
        out_.WritePacked(static_cast<std::int32_t>(node.Attrs().size()));
        for (const TXmlAttrData& attr : node.Attrs()) {
            out_.WritePacked(nameReference(attr.name));
            out_.WriteValue(attr.value);
        }
        const std::size_t count = node.ChildArray().size();
        out_.WritePacked(static_cast<std::int32_t>(count));
        if (count > 0) {
            stack_.push_back({&node, 0});
        }
    }

    void writeChild(TXmlNode& node) {
        const TXmlNodeType kind = node.Kind();
        if (kind < nt::kElement || kind > nt::kComment) {
            throw EXmlError(msg::kBinaryWriteBadNodeType);
        }
        out_.WriteByte(static_cast<std::uint8_t>(kind));
        switch (kind) {
            case nt::kElement: {
                auto& element = static_cast<TXmlElement&>(node);
                out_.WritePacked(nameReference(element.Name()));
                out_.WriteValue(node.HasChildNodes() ? TXmlValue() : element.ElementValue());
                enterBody(node);
                break;
            }
            case nt::kText:
                out_.WriteValue(static_cast<TXmlText&>(node).TextValue());
                break;
            case nt::kProcessingInstruction: {
                auto& instruction = static_cast<TXmlProcessingInstruction&>(node);
                out_.WritePacked(nameReference(instruction.Target()));
                out_.WriteString(instruction.Data(), utf16_);
                enterBody(node);
                break;
            }
            default:
                out_.WriteString(static_cast<TXmlCharacterData&>(node).CharacterText(), utf16_);
                break;
        }
    }

    TBinXmlWriter& out_;
    bool utf16_;
    std::vector<TFrame> stack_;
};

// Names travel as hashes: two names with one hash would both read back as the first, so such
// a document is refused before a byte is written.
void checkNamesTellApart(TXmlDocument& document) {
    const auto [first, second] = document.Table()->FirstSameHash();
    if (!first.IsNull()) {
        throw EXmlError(XmlFormat(msg::kBinarySameHash, TXmlNameTable::TextOf(first),
                                  TXmlNameTable::TextOf(second)));
    }
}

void writeBinary(TXmlDocument& document, TXmlByteSink& sink, std::uint32_t flags) {
    TBinXmlWriter out(sink);
    out.Write(kBinaryXmlSignature.data(), kBinaryXmlSignature.size());
    const unsigned char flagBytes[4] = {
        static_cast<unsigned char>(flags), static_cast<unsigned char>(flags >> 8),
        static_cast<unsigned char>(flags >> 16), static_cast<unsigned char>(flags >> 24)};
    out.Write(flagBytes, 4);
    TBinaryDocumentWriter(out, flags).Write(document);
    out.Flush();
}

// Smallest sizes of what a count announces, to check counts against the bytes left.
constexpr std::uint32_t kMinimumAttributeSize = 2;  // name reference, value type
constexpr std::uint32_t kMinimumChildSize = 2;      // node type, and one byte at least

class TBinaryDocumentReader {
  public:
    TBinaryDocumentReader(TBinXmlReader& in, TXmlDocument& document)
        : in_(in), document_(document), table_(*document.Table()) {}

    void Read() {
        std::uint8_t flagBytes[4];
        in_.Read(flagBytes, 4);
        utf16_ = (flagBytes[0] & kBinaryXmlUtf16) != 0;
        readNames();
        readBody(document_);
        while (!stack_.empty()) {
            TFrame& top = stack_.back();
            if (top.childrenLeft == 0) {
                stack_.pop_back();
                continue;
            }
            --top.childrenLeft;
            readChild(*top.parent);
        }
    }

  private:
    struct TFrame {
        TXmlNode* parent;
        std::uint32_t childrenLeft;
    };

    void readNames() {
        table_.ClearBuckets();
        const std::uint32_t count = in_.ReadCount(1);
        for (std::uint32_t i = 0; i < count; ++i) {
            table_.Intern(in_.ReadString(utf16_));
        }
    }

    // Documents use few names over and over: the last ones found are kept at hand.
    NameId readName() {
        const auto hash = static_cast<std::uint32_t>(in_.ReadPacked());
        TRecentName& recent = recentNames_[hash % kRecentNames];
        if (recent.hash != hash || recent.id.IsNull()) {
            recent = {hash, table_.FindByHash(hash)};
            // A reference to no listed name is damaged data, never an empty name.
            if (recent.id.IsNull()) {
                throw EXmlError(msg::kErrorReadingData);
            }
        }
        return recent.id;
    }

    struct TRecentName {
        std::uint32_t hash = 0;
        NameId id;
    };
    static constexpr std::size_t kRecentNames = 64;

    void readAttributes(TXmlNode& node) {
        const std::uint32_t count = in_.ReadCount(kMinimumAttributeSize);
        if (count == 0) {
            return;
        }
        TXmlAttrArray& attrs = node.MutableAttrs();
        // Sized to the count, within reason: a hostile count still needs its bytes to follow.
        attrs.reserve(attrs.size() + std::min<std::uint32_t>(count, kReservedAttributes));
        // A name given twice keeps its first place and its last value, as in text; long lists
        // are indexed so that hostile ones stay linear.
        std::unordered_map<const TXmlNameRec*, std::size_t>& positions = positions_;
        if (!positions.empty()) {
            positions.clear();
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const NameId name = readName();
            TXmlValue value = in_.ReadValue();
            if (TXmlAttrData* same = findAttr(attrs, positions, name)) {
                same->value = std::move(value);
                continue;
            }
            if (!positions.empty() || attrs.size() == kLinearAttributes) {
                indexAttrs(attrs, positions);
                positions.emplace(name.Record(), attrs.size());
            }
            attrs.push_back({name, std::move(value)});
        }
    }

    static constexpr std::size_t kLinearAttributes = 16;
    static constexpr std::uint32_t kReservedAttributes = 256;

    static TXmlAttrData* findAttr(
        TXmlAttrArray& attrs, const std::unordered_map<const TXmlNameRec*, std::size_t>& positions,
        NameId name) {
        if (positions.empty()) {
            for (TXmlAttrData& attr : attrs) {
                if (attr.name == name) {
                    return &attr;
                }
            }
            return nullptr;
        }
        const auto found = positions.find(name.Record());
        return found != positions.end() ? &attrs[found->second] : nullptr;
    }

    static void indexAttrs(const TXmlAttrArray& attrs,
                           std::unordered_map<const TXmlNameRec*, std::size_t>& positions) {
        if (!positions.empty()) {
            return;
        }
        for (std::size_t i = 0; i < attrs.size(); ++i) {
            positions.emplace(attrs[i].name.Record(), i);
        }
    }

    void readBody(TXmlNode& node) {
        readAttributes(node);
        const std::uint32_t children = in_.ReadCount(kMinimumChildSize);
        if (children == 0) {
            return;
        }
        if (stack_.size() > static_cast<std::size_t>(kXmlMaxDepth)) {
            throw EXmlError(msg::kNestedTooDeep);
        }
        if (node.Kind() == nt::kElement &&
            !static_cast<TXmlElement&>(node).ElementValue().IsEmptyOrNull()) {
            // An element with a value and children holds the value as its first text child.
            node.Children();
        }
        // The count has been checked against the bytes left; the reservation is bounded all the
        // same, and a longer list grows as usual.
        node.ReserveChildren(std::min<std::uint32_t>(children, kReservedChildren));
        stack_.push_back({&node, children});
    }

    static constexpr std::uint32_t kReservedChildren = 4096;

    void readChild(TXmlNode& parent) {
        const std::uint8_t kind = in_.ReadByte();
        switch (kind) {
            case nt::kElement: {
                // The frames are the document's and those of the elements above: the levels
                // allowed are those of the text form.
                if (stack_.size() > static_cast<std::size_t>(kXmlMaxDepth)) {
                    throw EXmlError(msg::kNestedTooDeep);
                }
                auto* element = new TXmlElement(&table_, readName());
                parent.AppendFreshChild(element);
                // Most elements hold their text in children, and no value.
                if (!in_.SkipEmptyValue()) {
                    element->SetElementValue(in_.ReadValue());
                }
                readBody(*element);
                break;
            }
            case nt::kText:
                parent.AppendFreshChild(new TXmlText(&table_, in_.ReadValue()));
                break;
            case nt::kCDATASection:
                parent.AppendFreshChild(new TXmlCDATASection(&table_, in_.ReadString(utf16_)));
                break;
            case nt::kProcessingInstruction: {
                const NameId target = readName();
                auto* instruction =
                    new TXmlProcessingInstruction(&table_, target, in_.ReadString(utf16_));
                parent.AppendFreshChild(instruction);
                readBody(*instruction);
                break;
            }
            case nt::kComment:
                parent.AppendFreshChild(new TXmlComment(&table_, in_.ReadString(utf16_)));
                break;
            default:
                throw EXmlError(msg::kBinaryBadNodeType);
        }
    }

    TBinXmlReader& in_;
    TXmlDocument& document_;
    TXmlNameTable& table_;
    bool utf16_ = false;
    std::vector<TFrame> stack_;
    std::unordered_map<const TXmlNameRec*, std::size_t> positions_;
    TRecentName recentNames_[kRecentNames];
};

}  // namespace

std::string TXmlDocument::BinaryXml() {
    checkNamesTellApart(*this);
    std::string bytes;
    TXmlStringSink sink(bytes);
    writeBinary(*this, sink, 0);
    return bytes;
}

void TXmlDocument::SaveBinary(std::ostream& stream, std::uint32_t flags) {
    checkNamesTellApart(*this);
    TXmlStreamSink sink(stream);
    writeBinary(*this, sink, flags);
}

void TXmlDocument::SaveBinaryToFile(std::string_view fileName, std::uint32_t flags) {
    checkNamesTellApart(*this);
    XmlWriteFileReplacing(fileName, [&](TXmlByteSink& sink) { writeBinary(*this, sink, flags); });
}

void TXmlDocument::LoadBinaryXml(std::string_view bytes) {
    DropContent();
    if (bytes.size() < kBinaryXmlSignature.size()) {
        throw EXmlError(msg::kErrorReadingData);
    }
    // The signature is skipped unread: the caller has recognised it or asked for this form.
    TBinXmlReader in(bytes.substr(kBinaryXmlSignature.size()));
    FillTree(bytes.size(), [&] { TBinaryDocumentReader(in, *this).Read(); });
}

void LoadBinaryXmlBody(TXmlDocument& document, std::istream& stream) {
    const std::istream::pos_type start = stream.tellg();
    if (start != std::istream::pos_type(-1) && stream.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = stream.tellg();
        stream.seekg(start);
        TBinXmlReader in(stream, static_cast<std::uint64_t>(end - start));
        document.FillTree(static_cast<std::size_t>(end - start),
                          [&] { TBinaryDocumentReader(in, document).Read(); });
        return;
    }
    // A stream that cannot tell its length is read whole, so that lengths can still be checked.
    stream.clear();
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    TBinXmlReader in(bytes);
    document.FillTree(bytes.size(), [&] { TBinaryDocumentReader(in, document).Read(); });
}

}  // namespace guide::xml
