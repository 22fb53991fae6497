// Cairo backend: what it implements of the 2D layer.
// - Bitmaps keep straight ARGB pixels in memory of their own; Cairo (premultiplied) only sees
//   copies while drawing, so pixel reads and writes are exact.
// - Decoding: PNG (libpng), JPEG (libjpeg-turbo), BMP and uncompressed TIFF (our own readers).
//   GIF, icons and metafiles are not decoded here.
// - Encoding: PNG, JPEG, BMP and TIFF (uncompressed RGBA).
// - Surfaces on bitmaps; text outlines through Pango with fontconfig. No device contexts.
#pragma once

#include <cstdint>
#include <vector>

#include "image/gfx.h"

namespace guide::image::gfx::cairo {

class MemoryBitmap final : public Bitmap {
  public:
    MemoryBitmap(std::int32_t width, std::int32_t height, RawFormat raw, PixelFormat format);

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    RawFormat rawFormat() const override { return raw_; }
    PixelFormat pixelFormat() const override { return format_; }

    std::optional<std::uint32_t> pixel(std::int32_t x, std::int32_t y) const override;
    bool setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) override;
    std::unique_ptr<PixelLock> lockPixels() const override;
    std::unique_ptr<PixelEdit> editPixels() override;
    std::unique_ptr<Bitmap> clone() const override;
    bool rotateFlip(RotateFlip kind) override;
    std::optional<std::string> encode(RawFormat format) const override;

    std::uint32_t* row(std::int32_t y) { return pixels_.data() + std::size_t(y) * width_; }
    const std::uint32_t* row(std::int32_t y) const {
        return pixels_.data() + std::size_t(y) * width_;
    }
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }

  private:
    bool inside(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    std::int32_t width_;
    std::int32_t height_;
    RawFormat raw_;
    PixelFormat format_;
    std::vector<std::uint32_t> pixels_;
};

// The codecs (codecs.cpp); decoders check the size before they allocate.
DecodeResult decodePng(const std::uint8_t* data, std::size_t size);
DecodeResult decodeJpeg(const std::uint8_t* data, std::size_t size);
DecodeResult decodeBmp(const std::uint8_t* data, std::size_t size);
DecodeResult decodeTiff(const std::uint8_t* data, std::size_t size);
std::optional<std::string> encodePng(const MemoryBitmap& bitmap);
std::optional<std::string> encodeJpeg(const MemoryBitmap& bitmap);
std::optional<std::string> encodeBmp(const MemoryBitmap& bitmap);
std::optional<std::string> encodeTiff(const MemoryBitmap& bitmap);

}  // namespace guide::image::gfx::cairo
