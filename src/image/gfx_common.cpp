// The parts of the 2D layer that every backend shares.
#include "image/gfx.h"

#include <algorithm>
#include <vector>

namespace guide::image::gfx {

// Names formats, limits bitmap sizes and resamples pictures that hold a key colour. For the last,
// the picture is split into one bitmap without its key pixels and one marking where they lie; the
// backend's resampled scales both, and they are joined pixel by pixel.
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
        default:
            return "";
    }
}

// Both sides are checked before the product, so it cannot overflow. The pixel limit is stricter
// than the side limit: 16384 × 4096 just passes, 16384 × 4097 does not.
bool sizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

std::unique_ptr<Bitmap> resampledAroundKey(const Bitmap& image, std::int32_t width,
                                           std::int32_t height, std::uint32_t key) {
    auto lock = image.lockPixels();
    if (!lock || !sizeAllowed(width, height)) {
        return nullptr;
    }
    // The picture without its key pixels, and where the key pixels lie (opaque white).
    const std::size_t count = std::size_t(image.width()) * std::size_t(image.height());
    std::vector<std::uint32_t> rest(count);
    std::vector<std::uint32_t> where(count);
    bool keyed = false;
    for (std::int32_t y = 0; y < image.height(); ++y) {
        const std::uint32_t* in = lock->row(y);
        for (std::int32_t x = 0; x < image.width(); ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(image.width()) + std::size_t(x);
            // All 32 bits must match, so a pixel of the key's colour with another alpha counts as
            // an ordinary one.
            const bool isKey = in[x] == key;
            keyed = keyed || isKey;
            // Colours blend by opacity, so a transparent pixel lends its neighbours no colour and
            // only lowers their alpha, which the last pass makes up for.
            rest[i] = isKey ? 0 : in[x];
            where[i] = isKey ? 0xFFFFFFFF : 0;
        }
    }
    lock.reset();
    if (!keyed) {
        return resampled(image, width, height);
    }
    auto restBitmap = Bitmap::fromPixels(image.width(), image.height(), rest.data());
    auto whereBitmap = Bitmap::fromPixels(image.width(), image.height(), where.data());
    auto result = restBitmap ? resampled(*restBitmap, width, height) : nullptr;
    auto coverage = whereBitmap ? resampled(*whereBitmap, width, height) : nullptr;
    auto out = result ? result->editPixels() : nullptr;
    auto covered = coverage ? coverage->lockPixels() : nullptr;
    if (!out || !covered) {
        return nullptr;
    }
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint32_t* row = out->row(y);
        const std::uint32_t* keyRow = covered->row(y);
        for (std::int32_t x = 0; x < width; ++x) {
            // The mask's alpha is the key's share of this pixel, 0 to 255. From 128 the key wins,
            // which also keeps the divisor below at 128 or more.
            const std::uint32_t share = keyRow[x] >> 24;
            if (share >= 128) {
                row[x] = key;
            } else if (share > 0) {
                // Its other pixels' opacity, as if the key's share were theirs too.
                const std::uint32_t alpha = std::min<std::uint32_t>(
                    255, ((row[x] >> 24) * 255 + (255 - share) / 2) / (255 - share));
                // With share 64, a resampled alpha of 96 becomes (96 * 255 + 95) / 191 = 128. An
                // alpha of 192 would give 256, which the shift would turn into 0, hence the cap at
                // 255.
                row[x] = alpha << 24 | (row[x] & 0xFFFFFF);
            }
        }
    }
    // Written pixels are sure to be in the bitmap only once the edit is gone, so it ends before
    // the return.
    out.reset();
    return result;
}

}  // namespace guide::image::gfx
