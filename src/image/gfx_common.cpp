// The parts of the 2D layer that every backend shares.
#include "image/gfx.h"

namespace guide::image::gfx {

const char* rawFormatName(RawFormat format) {
    switch (format) {
        case RawFormat::None:
            return "none";
        case RawFormat::MemoryBmp:
            return "memory";
        case RawFormat::Bmp:
            return "bmp";
        case RawFormat::Png:
            return "png";
        case RawFormat::Jpeg:
            return "jpeg";
        case RawFormat::Gif:
            return "gif";
        case RawFormat::Tiff:
            return "tiff";
        case RawFormat::Icon:
            return "icon";
        case RawFormat::Emf:
            return "emf";
        case RawFormat::Wmf:
            return "wmf";
    }
    // The switch has no default, so a value cast from a number outside the enumeration arrives
    // here and is named like None.
    return "none";
}

std::string_view mimeType(RawFormat format) {
    switch (format) {
        case RawFormat::Bmp:
            return "image/bmp";
        case RawFormat::Jpeg:
            return "image/jpeg";
        case RawFormat::Png:
            return "image/png";
        case RawFormat::Tiff:
            return "image/tiff";
        // None, MemoryBmp, Gif, Icon, Emf and Wmf end up here.
        default:
            return "";
    }
}

// Both sides are checked before the product, which is therefore at most 2^28. Two limits apply:
// 16384 × 4096 is exactly kMaxPixels and passes, while 16384 × 4097 is refused although each side
// is allowed.
bool sizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

}  // namespace guide::image::gfx
