// Input: four bytes of parameters (block count, target width and height, block to select; the
// high bits of the first choose a scale for the fixed parts, of the last a key colour), then the
// picture file. Every picture must load or be refused, analyse and render without a fault,
// and keep the invariants of the layout.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "image/gdipimage.h"

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkLayout(guide::image::TGdipImage& picture) {
    guide::image::gfx::Bitmap* image = picture.Image();
    if (!picture.Prepared() || !picture.NinePatchDraw()) {
        return;
    }
    // A target size beyond the limits lays no part out and renders nothing.
    if (picture.DstXParts().empty() && picture.DstYParts().empty() &&
        !(picture.SrcXParts().empty() && picture.SrcYParts().empty())) {
        check(image == nullptr);
        return;
    }
    check(picture.DstXParts().size() == picture.SrcXParts().size());
    check(picture.DstYParts().size() == picture.SrcYParts().size());
    for (std::size_t i = 1; i < picture.DstXParts().size(); ++i) {
        check(picture.DstXParts()[i].Start == picture.DstXParts()[i - 1].Stop);
    }
    if (image) {
        check(image->width() == picture.DrawRect().width());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const int blocks = data[0] % 5;
    const int width = data[1];
    const int height = data[2];
    const int block = data[3] % 5;
    constexpr double kScales[] = {1.25, 1.5, 1.75, 2.5, 0.75, 3.0, 1.0 / 3, 1.1};
    guide::image::TGdipImage picture;
    if (data[0] >= 128) {
        picture.SetPartScale(kScales[(data[0] >> 4) % 8]);
    }
    if (data[3] >= 128) {
        picture.SetKeyColour(0xFFFFFFFFu);
    }
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    picture.LoadFromStream(stream);
    picture.SetBlockCount(std::uint8_t(blocks));
    checkLayout(picture);
    if (width > 0) {
        // High values ask for sizes beyond the limit, which must render nothing.
        picture.SetWidth(width >= 250 ? 1 << 20 : width * 2);
    }
    if (height > 0) {
        picture.SetHeight(height * 2);
    }
    checkLayout(picture);
    picture.SelectBlock(block);
    picture.GetContentRect();
    std::ostringstream saved;
    picture.SaveToStream(saved);
    return 0;
}
