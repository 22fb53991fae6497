// Every step of a preview on one picture, for review: the step pictures scaled down in rows,
// each with its file name above it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/gfx.h"

namespace guide::preview {

class TContactSheet {
  public:
    // Each cell is the step picture at this fraction of its size, so many fit on one sheet.
    static constexpr std::int32_t kScaleDown = 4;
    static constexpr std::int32_t kColumns = 3;

    void add(const std::string& name, std::unique_ptr<image::gfx::Bitmap> picture);
    // The sheet as a PNG file's bytes; nothing without pictures or when it cannot be made.
    std::optional<std::string> encode() const;

  private:
    struct TCell {
        std::string Name;
        std::unique_ptr<image::gfx::Bitmap> Picture;
    };
    std::vector<TCell> Cells;
};

}  // namespace guide::preview
