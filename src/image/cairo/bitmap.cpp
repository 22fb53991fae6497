#include "image/cairo/internal.h"

#include <algorithm>
#include <cstring>

namespace guide::image::gfx {

namespace cairo {

MemoryBitmap::MemoryBitmap(std::int32_t width, std::int32_t height, RawFormat raw,
                           PixelFormat format)
    : width_(width),
      height_(height),
      raw_(raw),
      format_(format),
      pixels_(std::size_t(width) * std::size_t(height), 0) {}

std::optional<std::uint32_t> MemoryBitmap::pixel(std::int32_t x, std::int32_t y) const {
    if (!inside(x, y)) {
        return std::nullopt;
    }
    return row(y)[x];
}

bool MemoryBitmap::setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) {
    if (!inside(x, y)) {
        return false;
    }
    row(y)[x] = argb;
    return true;
}

namespace {
class MemoryLock final : public PixelLock {
  public:
    explicit MemoryLock(const MemoryBitmap& bitmap) : bitmap_(bitmap) {}
    std::int32_t width() const override { return bitmap_.width(); }
    std::int32_t height() const override { return bitmap_.height(); }
    std::uint32_t at(std::int32_t x, std::int32_t y) const override { return bitmap_.row(y)[x]; }
    const std::uint32_t* row(std::int32_t y) const override { return bitmap_.row(y); }

  private:
    const MemoryBitmap& bitmap_;
};

class MemoryEdit final : public PixelEdit {
  public:
    explicit MemoryEdit(MemoryBitmap& bitmap) : bitmap_(bitmap) {}
    std::int32_t width() const override { return bitmap_.width(); }
    std::int32_t height() const override { return bitmap_.height(); }
    std::uint32_t* row(std::int32_t y) override { return bitmap_.row(y); }

  private:
    MemoryBitmap& bitmap_;
};
}  // namespace

std::unique_ptr<PixelLock> MemoryBitmap::lockPixels() const {
    return std::make_unique<MemoryLock>(*this);
}

std::unique_ptr<PixelEdit> MemoryBitmap::editPixels() {
    return std::make_unique<MemoryEdit>(*this);
}

std::unique_ptr<Bitmap> MemoryBitmap::clone() const {
    return std::make_unique<MemoryBitmap>(*this);
}

bool MemoryBitmap::rotateFlip(RotateFlip kind) {
    if (kind == RotateFlip::FlipX) {
        for (std::int32_t y = 0; y < height_; ++y) {
            std::reverse(row(y), row(y) + width_);
        }
        return true;
    }
    for (std::int32_t top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(row(top), row(top) + width_, row(bottom));
    }
    return true;
}

}  // namespace cairo

using cairo::MemoryBitmap;

std::unique_ptr<Bitmap> Bitmap::create(std::int32_t width, std::int32_t height) {
    if (!sizeAllowed(width, height)) {
        return nullptr;
    }
    return std::make_unique<MemoryBitmap>(width, height, RawFormat::MemoryBmp, PixelFormat::Argb32);
}

std::unique_ptr<Bitmap> Bitmap::fromPixels(std::int32_t width, std::int32_t height,
                                           const std::uint32_t* pixels) {
    auto bitmap = create(width, height);
    if (bitmap) {
        auto& memory = static_cast<MemoryBitmap&>(*bitmap);
        std::memcpy(memory.data(), pixels, std::size_t(width) * std::size_t(height) * 4);
    }
    return bitmap;
}

}  // namespace guide::image::gfx
