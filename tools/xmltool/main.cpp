// xmltool: command-line access to the XML library. Texts are printed in the internal code page;
// errors print the library's message to stderr (a parse error after "file:line:column: ") and
// exit with 1, as a wrong command line does.
#include <cstring>
#include <exception>
#include <iostream>

#include "command_line.h"
#include "verbs.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

struct Verb {
    const char* name;
    int (*run)(const guide::xmltool::Arguments&);
};

constexpr Verb kVerbs[] = {
    {"dump", guide::xmltool::dumpVerb},
    {"format", guide::xmltool::formatVerb},
    {"binary", guide::xmltool::binaryVerb},
};

constexpr const char* kUsage =
    "usage: xmltool VERB ARGUMENTS\n"
    "  xmltool dump FILE                  the tree of FILE (text or binary form)\n"
    "  xmltool format [--compact] IN OUT  IN saved as text in its declared encoding, indented\n"
    "                                     (or compact: nothing between the nodes)\n"
    "  xmltool binary [--utf16] IN OUT    IN saved in the binary form (names and texts as\n"
    "                                     UTF-16 with --utf16)\n"
    "  xmltool --help                     this text\n";

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The dump is bytes of the internal code page, line ends included.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const guide::xmltool::Arguments all(argv + 1, argv + argc);
    if (guide::tools::asksForHelp(all)) {
        return guide::tools::printHelp(std::cout, kUsage);
    }
    if (all.empty()) {
        return guide::tools::rejectCommandLine(std::cerr, "xmltool", "no verb given", kUsage);
    }
    for (const Verb& verb : kVerbs) {
        if (all.front() != verb.name) {
            continue;
        }
        try {
            return verb.run(guide::xmltool::Arguments(all.begin() + 1, all.end()));
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return 1;
        }
    }
    return guide::tools::rejectCommandLine(std::cerr, "xmltool", "unknown verb " + all.front(),
                                           kUsage);
}
