// The verbs of xmltool: each takes the arguments after its name and returns the exit code.
#pragma once

#include <string>
#include <vector>

#include "xml/xml.h"

namespace guide::xmltool {

using Arguments = std::vector<std::string>;

// The document of a file; a parse error raises with "file:line:column: " before its message.
xml::XmlDocumentPtr loadDocument(const std::string& file);

// xmltool dump FILE: the tree of the file in the canonical dump form.
int dumpVerb(const Arguments& arguments);
// xmltool format [--compact] IN OUT: IN saved as text in its declared encoding, indented or
// compact.
int formatVerb(const Arguments& arguments);
// xmltool binary [--utf16] IN OUT: IN saved in the binary form (flags 0, or 1 with --utf16).
int binaryVerb(const Arguments& arguments);

}  // namespace guide::xmltool
