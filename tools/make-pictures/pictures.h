// The default pictures of the overlay, drawn in code so they can be changed and drawn again.
#pragma once

#include <string>
#include <vector>

namespace guide::tools {

struct PictureFile {
    std::string name;   // file name in Guide\Image
    std::string bytes;  // the PNG
};

std::vector<PictureFile> defaultPictures();

}  // namespace guide::tools
