// xmltool: command-line access to the XML library. Texts are printed in the internal code page;
// errors print the library's message to stderr and exit with 1.
#include <cstring>
#include <exception>
#include <iostream>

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

int usage() {
    std::cerr << "usage: xmltool VERB ARGUMENTS\nverbs:";
    for (const Verb& verb : kVerbs) {
        std::cerr << ' ' << verb.name;
    }
    std::cerr << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The dump is bytes of the internal code page, line ends included.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc < 2) {
        return usage();
    }
    for (const Verb& verb : kVerbs) {
        if (std::strcmp(argv[1], verb.name) != 0) {
            continue;
        }
        try {
            return verb.run(guide::xmltool::Arguments(argv + 2, argv + argc));
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
            return 1;
        }
    }
    return usage();
}
