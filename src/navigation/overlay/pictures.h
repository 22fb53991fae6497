// Picture files reach the picture class through the platform's file service, so that the
// simulated desktop's files serve as well as the real ones.
#pragma once

#include <cstdint>
#include <string>

#include "image/gdipimage.h"
#include "navigation/overlay/display_scale.h"
#include "platform/files.h"

namespace guide::navigation {

// False when the file cannot be read or decoded; the picture then holds no origin image.
// Pictures loaded from one file, as long as it is unchanged, share one decoded image: twelve
// buttons of one large picture take its memory once.
bool loadPictureFile(const platform::IFiles& files, image::TGdipImage& picture,
                     const std::string& path);

// The file a picture is loaded from at a scale (high-density names: guide_file_names.h) and the
// density of its pixels (2 for the high-density one): the high-density picture where the scale
// wants it and it exists, else the named one.
struct TPictureFile {
    std::string Path;
    std::int32_t Density = 1;
    friend bool operator==(const TPictureFile&, const TPictureFile&) = default;
};
TPictureFile pictureFileAt(const platform::IFiles& files, const std::string& path,
                           const TDisplayScale& scale);

// What the layout scales a picture, as loaded, by: its density and its size at 96 DPI, its
// rendered size over its density. The picture class renders a file's size less three pixels (its
// border of markers, and the last column and row, which it never draws), so a high-density
// picture of twice the usual one's rendered size is 2 × W - 3 by 2 × H - 3 pixels for a usual one
// of W × H, and at 200 % it is drawn pixel for pixel.
TPictureAt96 pictureAt96(image::TGdipImage& picture, std::int32_t density);

// Loads the file for the scale as loadPictureFile does, a high-density one that does not decode
// falling back to the named one; false when neither loads. at96 is told what was loaded.
bool loadPictureAt(const platform::IFiles& files, image::TGdipImage& picture,
                   const std::string& path, const TDisplayScale& scale, TPictureAt96& at96);

// The size of the picture's rendered image; 0 × 0 when it has none.
struct TPictureSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
TPictureSize renderedSize(image::TGdipImage& picture);

}  // namespace guide::navigation
