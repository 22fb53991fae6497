// The text form of nodes and lists as a string in the internal code page (Xml). Written in one
// pass without recursion, so that trees of any depth made by editing can be written, in time
// linear in the text.
#include <vector>

#include "xml/nodes.h"
#include "xml/writer_text.h"

namespace guide::xml {
namespace {

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isContainer(const TXmlNode& node) {
    return (node.Kind() == nt::kElement || node.Kind() == nt::kDocument) &&
           !node.ChildArray().empty();
}

// An element or document whose content is being written.
struct TFrame {
    TXmlNode* node;
    std::size_t next;
    int level;
    // Where the content starts in the output, and whether it holds a line break so far.
    std::size_t contentStart;
    bool contentHasBreak;
};

class TTextFormWriter {
  public:
    TTextFormWriter(std::string& out, bool indented) : out_(out), indented_(indented) {}

    void Write(TXmlNode& node) {
        const int level = XmlLevelOf(node);
        if (!isContainer(node)) {
            writeSingle(node, level);
            return;
        }
        open(node, level);
        while (!stack_.empty()) {
            TFrame& top = stack_.back();
            const TXmlNodeArray& items = top.node->ChildArray();
            if (top.next == items.size()) {
                close();
                continue;
            }
            TXmlNode* child = items[top.next++];
            const int below = top.node->Kind() == nt::kDocument ? 0 : top.level + 1;
            if (isContainer(*child)) {
                open(*child, below);
            } else {
                const std::size_t start = out_.size();
                writeSingle(*child, below);
                noteContent(start);
            }
        }
    }

  private:
    // What was written from `start` on belongs to the content of the innermost open element.
    void noteContent(std::size_t start) {
        if (!stack_.empty() && !stack_.back().contentHasBreak) {
            stack_.back().contentHasBreak = hasLineBreak(std::string_view(out_).substr(start));
        }
    }

    void startTag(TXmlElement& element, int level) {
        if (indented_) {
            XmlAppendLineStart(out_, level);
        }
        XmlAppendStartTag(out_, element);
    }

    // The element or document with its content still to come.
    void open(TXmlNode& node, int level) {
        const std::size_t start = out_.size();
        if (node.Kind() == nt::kElement) {
            startTag(static_cast<TXmlElement&>(node), level);
            out_ += '>';
        }
        noteContent(start);
        stack_.push_back({&node, 0, level, out_.size(), false});
    }

    void close() {
        const TFrame done = stack_.back();
        stack_.pop_back();
        if (done.node->Kind() != nt::kElement) {
            if (done.contentHasBreak && !stack_.empty()) {
                stack_.back().contentHasBreak = true;
            }
            return;
        }
        const std::size_t start = out_.size();
        if (out_.size() == done.contentStart) {
            // Children whose forms are all empty: an empty-element tag after all.
            out_.pop_back();
            out_.append("/>");
        } else {
            if (indented_ && done.contentHasBreak) {
                if (!std::string_view(out_).ends_with("\r\n")) {
                    out_.append("\r\n");
                }
                out_.append(static_cast<std::size_t>(done.level) * 2, ' ');
            }
            closeTag(static_cast<TXmlElement&>(*done.node));
        }
        noteContent(start);
        if (done.contentHasBreak && !stack_.empty()) {
            stack_.back().contentHasBreak = true;
        }
    }

    void closeTag(TXmlElement& element) {
        out_.append("</");
        out_.append(TXmlNameTable::TextOf(element.Name()));
        out_ += '>';
    }

    // A node without children to write: an element with its value, or a leaf.
    void writeSingle(TXmlNode& node, int level) {
        if (node.Kind() != nt::kElement) {
            XmlAppendLeafForm(out_, node);
            return;
        }
        auto& element = static_cast<TXmlElement&>(node);
        startTag(element, level);
        const std::size_t contentStart = out_.size() + 1;
        out_ += '>';
        const TXmlValue& value = element.ElementValue();
        XmlAppendEscaped(out_, value.Type() == vt::kString ? value.StringPayload()
                                                           : std::string_view(value.ToText()));
        if (out_.size() == contentStart) {
            out_.pop_back();
            out_.append("/>");
            return;
        }
        if (indented_ && hasLineBreak(std::string_view(out_).substr(contentStart))) {
            if (!std::string_view(out_).ends_with("\r\n")) {
                out_.append("\r\n");
            }
            out_.append(static_cast<std::size_t>(level) * 2, ' ');
        }
        closeTag(element);
    }

    std::string& out_;
    bool indented_;
    std::vector<TFrame> stack_;
};

std::string textFormOf(TXmlNode& node) {
    XmlCheckWritable(node);
    std::string out;
    TTextFormWriter(out, !node.PreservesWhiteSpace()).Write(node);
    return out;
}

}  // namespace

std::string TXmlNode::Xml() {
    return textFormOf(*this);
}

std::string TXmlNodeList::Xml() {
    std::string result;
    for (TXmlNode* node : items_) {
        result.append(textFormOf(*node));
    }
    return result;
}

}  // namespace guide::xml
