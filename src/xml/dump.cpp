// Walks with an explicit stack, so that trees of any depth dump without recursion.
#include "xml/dump.h"

#include <vector>

#include "xml/nodes.h"

namespace guide::xml {
namespace {

// The whole indent is built here from the depth, so callers pass bare text without leading blanks
// or a newline.
void line(std::string& out, std::size_t depth, std::string_view text) {
    out.append(depth * 2, ' ');
    out += text;
    out += '\n';
}

// One entry of the pending work. With closing false the node still has to be printed and its
// children queued; with closing true only its "/" line is left. The node pointer is a plain one,
// so the tree must stay unchanged while entries wait.
struct TStep {
    TXmlNode* node;
    std::size_t depth;
    bool closing;
};

// The stack is last in, first out, so whatever must print later is pushed earlier. For an element
// a with children b and c, the pushes are the closing entry of a, then c, then b; the pops give b
// with its subtree, c with its subtree, then "/".
void dumpFrom(std::vector<TStep>& work, std::string& out) {
    while (!work.empty()) {
        // Copied, not referenced: pop_back ends the life of the entry, and the pushes below may
        // move the vector's storage.
        const TStep step = work.back();
        work.pop_back();
        TXmlNode* node = step.node;
        if (step.closing) {
            line(out, step.depth, "/");
            continue;
        }
        const std::size_t depth = step.depth;
        switch (node->Kind()) {
            case nt::kElement:
                line(out, depth, "E " + std::string(node->NameView()));
                break;
            case nt::kText:
                line(out, depth, "T " + XmlDumpEscape(node->TypedValue().ToText()));
                // Text, CDATA and comments leave here with continue, so they print one line and
                // neither attributes nor children are looked at.
                continue;
            case nt::kCDATASection:
                line(out, depth,
                     "C " + XmlDumpEscape(static_cast<TXmlCharacterData*>(node)->CharacterText()));
                continue;
            case nt::kComment:
                line(out, depth,
                     "M " + XmlDumpEscape(static_cast<TXmlCharacterData*>(node)->CharacterText()));
                continue;
            case nt::kProcessingInstruction: {
                const std::string& data = static_cast<TXmlProcessingInstruction*>(node)->Data();
                line(out, depth,
                     "P " + std::string(node->NameView()) +
                         (data.empty() ? std::string() : " " + XmlDumpEscape(data)));
                // A processing instruction goes on to the attribute loop, so attributes such as
                // those NewDocument gives its declaration are listed too.
                break;
            }
            default:
                line(out, depth, "D");
                break;
        }
        for (const TXmlAttrData& attr : node->Attrs()) {
            line(out, depth + 1,
                 "A " + std::string(TXmlNameTable::TextOf(attr.name)) + "=" +
                     XmlDumpEscape(attr.value.ToText()));
        }
        if (node->Kind() == nt::kElement) {
            // Pushed before the children so that it surfaces only after the entire subtree has
            // been printed.
            work.push_back({node, depth, true});
            const TXmlValue& value = static_cast<TXmlElement*>(node)->ElementValue();
            // An element can hold its text in its own value instead of in a text child. It prints
            // at depth + 1, exactly as a text child would, so both shapes give the same line.
            if (!node->HasChildNodes() && !value.IsEmpty()) {
                line(out, depth + 1, "T " + XmlDumpEscape(value.ToText()));
            }
        }
        const TXmlNodeArray& items = node->ChildArray();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            work.push_back({*it, depth + 1, false});
        }
    }
}

}  // namespace

std::string XmlDumpEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20; the cast keeps UTF-8 text unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            out += "\\x";
            // Two digits at all times: byte 0x1F gives 1 and 15, hence "\x1F", and byte 0x01 gives
            // "\x01".
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string XmlDumpChildren(const XmlNodePtr& node) {
    std::string out;
    TXmlNode* self = XmlNodeOf(node);
    if (self == nullptr) {
        return out;
    }
    std::vector<TStep> work;
    // The node gets no line of its own and its attributes are not listed; its children start at
    // depth 0. A null node gives an empty string.
    const TXmlNodeArray& items = self->ChildArray();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        work.push_back({*it, 0, false});
    }
    dumpFrom(work, out);
    return out;
}

std::string XmlDumpNode(const XmlNodePtr& node) {
    std::string out;
    TXmlNode* self = XmlNodeOf(node);
    if (self == nullptr) {
        return out;
    }
    std::vector<TStep> work{{self, 0, false}};
    dumpFrom(work, out);
    return out;
}

}  // namespace guide::xml
