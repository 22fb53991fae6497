// The canonical dump of a tree, one line per item: "E name", "A name=value" for each attribute,
// the children, "/" at the element's depth; "T value", "C value", "M value", "P target data".
// Two spaces of indent per depth; values escape "\", CR, LF, tab and bytes below 0x20.
#pragma once

#include <string>
#include <string_view>

#include "xml/xml.h"

namespace guide::xml {

// The lines of `node`'s children (of a document: its top-level nodes), each ending in "\n".
std::string XmlDumpChildren(const XmlNodePtr& node);
// The lines of `node` itself and its subtree.
std::string XmlDumpNode(const XmlNodePtr& node);
// "\\", "\n", "\r", "\t" and "\xHH" for the bytes below 0x20; everything else unchanged.
std::string XmlDumpEscape(std::string_view text);

}  // namespace guide::xml
