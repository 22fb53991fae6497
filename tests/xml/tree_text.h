// A text of a whole tree with the type code of every value, so that two trees compare equal
// exactly when their structure, names, texts and typed values agree.
#pragma once

#include <string>

#include "xml/xml.h"

namespace guide::xml::test {

inline std::string typedValueText(const TXmlValue& value) {
    return std::to_string(value.Type()) + ":" + value.ToText();
}

inline void appendTypedTree(std::string& out, const XmlNodePtr& node, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + std::to_string(node->NodeType()) + " " + node->NodeName();
    if (node->NodeType() == 1 && !node->HasChildNodes()) {
        out += " = " + typedValueText(node->TypedValue());
    } else if (node->NodeType() != 1 && node->NodeType() != 6) {
        out += " = " + typedValueText(node->TypedValue());
    }
    out += "\n";
    for (std::int32_t i = 0; i < node->AttrCount(); ++i) {
        const std::string name = node->AttrNameAt(i);
        out += indent + "  @" + name + "=" + typedValueText(node->AttrValue(name)) + "\n";
    }
    // ChildNodes would turn an element's value into a text child.
    if (!node->HasChildNodes()) {
        return;
    }
    XmlNodeListPtr children = node->ChildNodes();
    for (std::int32_t i = 0; i < children->Count(); ++i) {
        appendTypedTree(out, children->Item(i), depth + 1);
    }
}

inline std::string typedTree(const XmlNodePtr& node) {
    std::string out;
    appendTypedTree(out, node, 0);
    return out;
}

}  // namespace guide::xml::test
