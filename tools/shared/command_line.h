// How every tool meets its command line: "--help" (or "-h") anywhere prints the usage on stdout
// and ends with 0; an unknown option or a wrong command line prints what is wrong and the usage
// on stderr and ends with 1.
#pragma once

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace guide::tools {

inline bool asksForHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

inline int printHelp(std::ostream& out, std::string_view usage) {
    out << usage;
    return 0;
}

// What is wrong, then the usage; the exit code of a wrong command line.
inline int rejectCommandLine(std::ostream& err, std::string_view tool, std::string_view problem,
                             std::string_view usage) {
    err << tool << ": " << problem << "\n" << usage;
    return 1;
}

// For a tool that takes a fixed number of plain arguments: the exit code of a wrong command line
// (an option, which it knows none of, or another count, `wanted` saying what it takes), or none
// when the arguments are right.
inline std::optional<int> rejectUnlessPlain(const std::vector<std::string>& args, std::size_t count,
                                            std::ostream& err, std::string_view tool,
                                            std::string_view wanted, std::string_view usage) {
    const auto option = std::find_if(args.begin(), args.end(),
                                     [](const std::string& arg) { return arg.starts_with("-"); });
    if (option != args.end()) {
        return rejectCommandLine(err, tool, "unknown option " + *option, usage);
    }
    if (args.size() != count) {
        return rejectCommandLine(err, tool, wanted, usage);
    }
    return std::nullopt;
}

}  // namespace guide::tools
