// Picture files reach the picture class through the platform's file service, so that the
// simulated desktop's files serve as well as the real ones.
#pragma once

#include <cstdint>
#include <string>

#include "image/gdipimage.h"
#include "platform/files.h"

namespace guide::navigation {

// False when the file cannot be read or decoded; the picture then holds no origin image.
// Pictures loaded from one file, as long as it is unchanged, share one decoded image: twelve
// buttons of one large picture take its memory once.
bool loadPictureFile(const platform::IFiles& files, image::TGdipImage& picture,
                     const std::string& path);

// The size of the picture's rendered image; 0 × 0 when it has none.
struct TPictureSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};
TPictureSize renderedSize(image::TGdipImage& picture);

}  // namespace guide::navigation
