#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "verbs.h"
#include "xml/dump.h"
#include "xml/xml.h"

namespace guide::xmltool {

xml::XmlDocumentPtr loadDocument(const std::string& file) {
    try {
        return xml::XmlDocumentFromFile(file);
    } catch (const xml::EXmlError& error) {
        if (!error.HasPosition()) {
            throw;
        }
        throw std::runtime_error(file + ":" + std::to_string(error.Line()) + ":" +
                                 std::to_string(error.Column()) + ": " + error.what());
    }
}

int dumpVerb(const Arguments& arguments) {
    if (arguments.size() != 1) {
        std::cerr << "usage: xmltool dump FILE\n";
        return 1;
    }
    const xml::XmlDocumentPtr document = loadDocument(arguments[0]);
    const std::string tree = xml::XmlDumpChildren(document);
    std::fwrite(tree.data(), 1, tree.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace guide::xmltool
