// The pieces both text paths write alike: escaping, attributes, the forms of nodes that are
// written whole, and indentation.
#pragma once

#include <string>
#include <string_view>

#include "xml/nodes.h"

namespace guide::xml {

// Whether the parser reads `name` back as this one name.
bool XmlIsValidName(std::string_view name);
// Raises before anything is written when the text form of the tree would read back as other
// nodes: a name (of an element, attribute or instruction target, from the binary form or set by
// a program) that is no valid name, or instruction data holding "?>", which no form can keep.
// CDATA sections are written in sections and comments with blanks between dashes instead, see
// XmlAppendLeafForm.
void XmlCheckWritable(const TXmlNode& root);
// Appends `text` with the double quote, "&", "<" and ">" replaced by their entities.
void XmlAppendEscaped(std::string& out, std::string_view text);
// " name=\"value\"" for each attribute, in stored order.
void XmlAppendAttributes(std::string& out, const TXmlNode& node);
// "<name" and the attributes of an element.
void XmlAppendStartTag(std::string& out, TXmlElement& element);
// The text form of a node that has no markup children: text, CDATA, comment or processing
// instruction (an element or document is not one of these).
void XmlAppendLeafForm(std::string& out, TXmlNode& node);
// "\r\n" and two spaces per level.
void XmlAppendLineStart(std::string& out, int level);
// The number of the node's ancestors below the document.
int XmlLevelOf(const TXmlNode& node);

}  // namespace guide::xml
