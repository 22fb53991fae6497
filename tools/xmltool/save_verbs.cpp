// The verbs that save a loaded file again: as text in the document's declared encoding, or in
// the binary form. Any file a loader accepts (text or binary) may be the input.
#include <iostream>

#include "verbs.h"
#include "xml/xml.h"

namespace guide::xmltool {
namespace {

// Takes the leading "--name" options it knows; false on an unknown one.
bool takeOption(Arguments& arguments, const char* name, bool& set) {
    set = false;
    while (!arguments.empty() && arguments.front().starts_with("--")) {
        if (arguments.front() != name) {
            return false;
        }
        set = true;
        arguments.erase(arguments.begin());
    }
    return true;
}

}  // namespace

int formatVerb(const Arguments& given) {
    Arguments arguments = given;
    bool compact = false;
    if (!takeOption(arguments, "--compact", compact) || arguments.size() != 2) {
        std::cerr << "usage: xmltool format [--compact] IN OUT\n";
        return 1;
    }
    const xml::XmlDocumentPtr document = loadDocument(arguments[0]);
    // Loaded without the blanks between elements: indented, they are laid out anew; compact,
    // nothing is written between the nodes.
    document->SetPreserveWhiteSpace(compact);
    document->SaveToFile(arguments[1]);
    return 0;
}

int binaryVerb(const Arguments& given) {
    Arguments arguments = given;
    bool utf16 = false;
    if (!takeOption(arguments, "--utf16", utf16) || arguments.size() != 2) {
        std::cerr << "usage: xmltool binary [--utf16] IN OUT\n";
        return 1;
    }
    const xml::XmlDocumentPtr document = loadDocument(arguments[0]);
    document->SaveBinaryToFile(arguments[1], utf16 ? 1u : 0u);
    return 0;
}

}  // namespace guide::xmltool
