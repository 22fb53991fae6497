// The one seam between the navigation object and picture files. Until the picture class is
// part of the build, a picture is read only as far as the engine needs it now: whether the
// file is a PNG picture and the size of its rendered image (the pixels inside the one-pixel
// marker border of a nine-patch).
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace guide::navigation {

class TNavPicture {
  public:
    // False (and the picture keeps what it held) when the file is missing or no PNG picture.
    bool loadFromFile(const platform::IFiles& files, const std::string& path);
    bool loaded() const { return loaded_; }
    std::int32_t imageWidth() const { return width_; }
    std::int32_t imageHeight() const { return height_; }

  private:
    bool loaded_ = false;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

}  // namespace guide::navigation
