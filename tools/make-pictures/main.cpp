// make-pictures FOLDER: writes the default pictures of the overlay into FOLDER.
#include <cstdio>
#include <fstream>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-pictures FOLDER\n");
        return 2;
    }
    int failures = 0;
    for (const auto& file : guide::tools::defaultPictures()) {
        std::string path = std::string(argv[1]) + "/" + file.name;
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
