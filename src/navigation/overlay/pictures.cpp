#include "navigation/overlay/pictures.h"

#include <sstream>

namespace guide::navigation {

bool loadPictureFile(const platform::IFiles& files, image::TGdipImage& picture,
                     const std::string& path) {
    const auto bytes = files.readFile(path);
    if (!bytes) {
        return false;
    }
    std::istringstream stream(*bytes);
    try {
        return picture.LoadFromStream(stream);
    } catch (const image::EImageError&) {
        // The picture class has told the debugger why; a broken picture is a missing one.
        return false;
    }
}

TPictureSize renderedSize(image::TGdipImage& picture) {
    const auto* rendered = picture.Image();
    return rendered ? TPictureSize{rendered->width(), rendered->height()} : TPictureSize{};
}

}  // namespace guide::navigation
