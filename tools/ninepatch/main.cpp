// ninepatch FILE [--blocks N] [--size WxH] [--block K] [--out PNG]
#include <cstdio>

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
    std::string report;
    int code = guide::tools::runNinePatch(*request, report);
    std::fputs(report.c_str(), stdout);
    return code;
}
