// The text form of nodes and lists as a string in the internal code page (Xml). Built without
// recursion, so that trees of any depth made by editing can be written.
#include <vector>

#include "xml/nodes.h"
#include "xml/writer_text.h"

namespace guide::xml {
namespace {

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The element with its content (the children's forms, or its escaped value).
void appendElement(std::string& out, TXmlElement& element, int level, bool indented,
                   std::string_view content) {
    const std::string_view name = TXmlNameTable::TextOf(element.Name());
    if (indented) {
        XmlAppendLineStart(out, level);
    }
    XmlAppendStartTag(out, element);
    if (content.empty()) {
        out.append("/>");
        return;
    }
    out += '>';
    out.append(content);
    if (indented && hasLineBreak(content)) {
        if (!content.ends_with("\r\n")) {
            out.append("\r\n");
        }
        out.append(static_cast<std::size_t>(level) * 2, ' ');
    }
    out.append("</");
    out.append(name);
    out += '>';
}

bool isContainer(const TXmlNode& node) {
    return (node.Kind() == nt::kElement || node.Kind() == nt::kDocument) &&
           node.ChildrenIfAny() != nullptr && !node.ChildrenIfAny()->Items().empty();
}

// The form of a node without children of its own.
void appendSingle(std::string& out, TXmlNode& node, int level, bool indented) {
    if (node.Kind() == nt::kElement) {
        auto& element = static_cast<TXmlElement&>(node);
        std::string content;
        const TXmlValue& value = element.ElementValue();
        XmlAppendEscaped(content, value.Type() == vt::kString ? value.StringPayload()
                                                              : std::string_view(value.ToText()));
        appendElement(out, element, level, indented, content);
    } else {
        XmlAppendLeafForm(out, node);
    }
}

struct TFrame {
    TXmlNode* node;
    std::size_t next;
    int level;
    std::string content;
};

// The level of a child of `parent` (whose own level is `level`).
int childLevel(const TXmlNode& parent, int level) {
    return parent.Kind() == nt::kDocument ? 0 : level + 1;
}

// The text form of `node`, children level by level.
std::string textFormOf(TXmlNode& node) {
    const bool indented = !node.PreservesWhiteSpace();
    const int level = XmlLevelOf(node);
    std::string result;
    if (!isContainer(node)) {
        appendSingle(result, node, level, indented);
        return result;
    }
    std::vector<TFrame> stack;
    stack.push_back({&node, 0, level, {}});
    while (!stack.empty()) {
        TFrame& top = stack.back();
        const TXmlNodeArray& items = top.node->ChildrenIfAny()->Items();
        if (top.next < items.size()) {
            TXmlNode* child = items[top.next++];
            const int below = childLevel(*top.node, top.level);
            if (isContainer(*child)) {
                stack.push_back({child, 0, below, {}});
            } else {
                appendSingle(top.content, *child, below, indented);
            }
            continue;
        }
        TFrame done = std::move(stack.back());
        stack.pop_back();
        std::string& out = stack.empty() ? result : stack.back().content;
        if (done.node->Kind() == nt::kElement) {
            appendElement(out, static_cast<TXmlElement&>(*done.node), done.level, indented,
                          done.content);
        } else {
            out.append(done.content);
        }
    }
    return result;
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
