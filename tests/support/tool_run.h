// What a tool's run gave: its exit code and what it wrote to its two streams.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace guide::test {

struct TToolRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Runs a tool's entry point (args, out, err) -> exit code with these arguments.
template <class Tool>
TToolRun runTool(Tool tool, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    TToolRun run;
    run.exitCode = tool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace guide::test
