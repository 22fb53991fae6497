// make-pictures FOLDER: writes the default pictures of the overlay into FOLDER.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

#include "pictures.h"

namespace {

int writePictures(const std::string& folder) {
    int failures = 0;
    std::vector<guide::tools::PictureFile> files = guide::tools::defaultPictures(1);
    for (auto& dense : guide::tools::defaultPictures(2)) {
        files.push_back(std::move(dense));
    }
    for (const auto& file : files) {
        std::string path = folder + "/" + file.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (file.bytes.empty() ||
            !out.write(file.bytes.data(), std::streamsize(file.bytes.size()))) {
            std::fprintf(stderr, "make-pictures: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

constexpr const char* kUsage =
    "usage: make-pictures FOLDER\n"
    "  draws the default pictures of the overlay (the nine-patch PNGs of Guide/Image) into the\n"
    "  existing FOLDER, each also at twice its size for 200 % display scaling (Name@2x.png),\n"
    "  and prints the name of each file written\n"
    "  --help  this text\n";

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (guide::tools::asksForHelp(args)) {
        return guide::tools::printHelp(std::cout, kUsage);
    }
    if (const auto wrong = guide::tools::rejectUnlessPlain(args, 1, std::cerr, "make-pictures",
                                                           "one folder, please", kUsage)) {
        return *wrong;
    }
    // Every failure is a message and exit code 1, never an exception out of main.
    try {
        return writePictures(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-pictures: %s\n", error.what());
        return 1;
    }
}
