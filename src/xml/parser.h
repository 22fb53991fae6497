// The text parser: reads the nodes of XML text into a document's child list.
#pragma once

#include "xml/nodes.h"
#include "xml/source.h"

namespace guide::xml {

// Parses the whole input into the document's child list, with the document's name table and
// PreserveWhiteSpace flag. Raises EXmlError with the parser's message on malformed input; the
// nodes completed before the error stay in the document.
void XmlParseInto(TXmlDocument& document, TXmlSource& source);

}  // namespace guide::xml
