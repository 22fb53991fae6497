#include <cstdio>
#include <iostream>

#include "verbs.h"
#include "xml/dump.h"
#include "xml/xml.h"

namespace guide::xmltool {

int dumpVerb(const Arguments& arguments) {
    if (arguments.size() != 1) {
        std::cerr << "usage: xmltool dump FILE\n";
        return 2;
    }
    const xml::XmlDocumentPtr document = xml::XmlDocumentFromFile(arguments[0]);
    const std::string tree = xml::XmlDumpChildren(document);
    std::fwrite(tree.data(), 1, tree.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace guide::xmltool
