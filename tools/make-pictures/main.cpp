// make-pictures FOLDER: writes the default pictures of the overlay into FOLDER.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "pictures.h"

namespace {

int writePictures(const std::string& folder) {
    int failures = 0;
    for (const auto& file : guide::tools::defaultPictures()) {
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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures FOLDER\n");
        return 2;
    }
    // Every failure is a message and exit code 1, never an exception out of main.
    try {
        return writePictures(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-pictures: %s\n", error.what());
        return 1;
    }
}
