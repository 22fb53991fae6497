// ninepatch FILE [--blocks N] [--size WxH] [--scale P] [--block K] [--out PNG]
#include <cstdio>
#include <exception>
#include <iostream>

#include "command_line.h"
#include "report.h"

int main(int argc, char** argv) {
    if (guide::tools::asksForHelp(std::vector<std::string>(argv + 1, argv + argc))) {
        return guide::tools::printHelp(std::cout, guide::tools::kNinePatchUsage);
    }
    std::string error;
    auto request = guide::tools::parseNinePatchArguments(argc - 1, argv + 1, error);
    if (!request) {
        return guide::tools::rejectCommandLine(std::cerr, "ninepatch", error,
                                               guide::tools::kNinePatchUsage);
    }
    // Every failure is a message and exit code 1, never an exception out of main.
    try {
        std::string report;
        int code = guide::tools::runNinePatch(*request, report);
        std::fputs(report.c_str(), stdout);
        return code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ninepatch: %s\n", error.what());
        return 1;
    }
}
