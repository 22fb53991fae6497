// ninepatch FILE [--blocks N] [--size WxH] [--block K] [--out PNG]
#include <cstdio>
#include <exception>

#include "report.h"

int main(int argc, char** argv) {
    std::string error;
    auto request = guide::tools::parseNinePatchArguments(argc - 1, argv + 1, error);
    if (!request) {
        std::fprintf(stderr,
                     "ninepatch: %s\nusage: ninepatch FILE [--blocks N] [--size WxH] [--block K] "
                     "[--out PNG]\n",
                     error.c_str());
        return 2;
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
