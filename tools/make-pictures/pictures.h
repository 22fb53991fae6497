// The default pictures of the overlay, drawn in code so they can be changed and drawn again.
#pragma once

#include <string>
#include <vector>

namespace guide::tools {

struct PictureFile {
    std::string name;   // file name in Guide\Image
    std::string bytes;  // the PNG
};

// At density 1 the usual pictures ("Pointer.png"); at 2 their high-density pictures
// ("Pointer@2x.png"), the same shapes with twice the pixels each way.
std::vector<PictureFile> defaultPictures(int density = 1);

}  // namespace guide::tools
