// The report of the ninepatch tool, apart from its command line so that it can be tested.
#pragma once

#include <optional>
#include <string>

#include "image/gdipimage.h"

namespace guide::tools {

struct NinePatchRequest {
    std::string file;
    int blocks = 1;
    std::optional<std::pair<int, int>> size;
    std::optional<int> block;
    // The scale its fixed parts are drawn at, in per cent.
    std::optional<int> scale;
    std::string out;
};

// The usage and options, as --help prints them.
extern const char* const kNinePatchUsage;

// Parses the arguments after the program name; an error text when they are wrong.
std::optional<NinePatchRequest> parseNinePatchArguments(int argc, const char* const* argv,
                                                        std::string& error);

// Loads, sizes and renders the picture as asked, and writes the lines of the report, then one
// "fault: " line for each thing that keeps the picture from being a sound nine-patch.
// Returns the exit code: 0; 2 when there are faults; 1 when the file cannot be decoded or the
// image not saved.
int runNinePatch(const NinePatchRequest& request, std::string& report);

}  // namespace guide::tools
