// GDI+ backend: what it implements of the 2D layer, all through the GDI+ flat API.
// - GDI+ is started before the first object and shut down at exit, once the last object is gone.
// - Bitmaps of every format GDI+ decodes; the raw format is kept in our object, since clones
//   do not keep it everywhere. Encoders are GDI+'s own, found by MIME type.
// - Surfaces on bitmaps and on device contexts; text as filled path outlines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "image/gdiplus/handles.h"
#include "image/gfx.h"
#include "platform/os/win32/handles.h"

namespace guide::image::gfx::gdiplus {

namespace gp = Gdiplus::DllExports;
using Gdiplus::GpBitmap;
using Gdiplus::GpStatus;

// Starts GDI+ on first use; every native object counts itself in and out, so that the shutdown
// at exit waits for the last one.
void objectCreated();
void objectReleased();

// A text of the internal code page in UTF-16, as GDI+ takes names and texts.
std::wstring toWide(std::string_view internal);

// The family of that name, or the default sans-serif family when it is not installed.
GdipFontFamilyPtr fontFamily(const std::string& family);
// The outline of a line of text with its layout origin at (x, y); null when it cannot be made.
GdipPathPtr textPath(std::string_view text, const std::string& family, float emSize, float x,
                     float y);

// The pixels of a rectangle of a bitmap as 32-bit ARGB, unlocked when it goes.
class LockedBits {
  public:
    LockedBits(GpBitmap* bitmap, Gdiplus::Rect area, Gdiplus::ImageLockMode mode)
        : bitmap_(bitmap) {
        locked_ = gp::GdipBitmapLockBits(bitmap, &area, mode, PixelFormat32bppARGB, &data_) ==
                  Gdiplus::Ok;
    }
    ~LockedBits() {
        if (locked_) {
            gp::GdipBitmapUnlockBits(bitmap_, &data_);
        }
    }
    LockedBits(const LockedBits&) = delete;
    LockedBits& operator=(const LockedBits&) = delete;

    bool locked() const { return locked_; }
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data_.Scan0) +
                                                std::ptrdiff_t(y) * data_.Stride);
    }

  private:
    GpBitmap* bitmap_;
    Gdiplus::BitmapData data_{};
    bool locked_ = false;
};

// Whether this GDI+ smooths the edges of filled paths when asked to (Wine's does not).
bool pathFillIsSmooth();
// Fills the text's outline smoothed by filling it at a larger scale and averaging it down; false,
// with nothing drawn, when it cannot.
bool fillTextSupersampled(Gdiplus::GpGraphics* target, std::string_view text,
                          const std::string& family, float emSize, float x, float y,
                          std::uint32_t argb);

class GdipBitmap final : public Bitmap {
  public:
    GdipBitmap(GdipBitmapPtr native, RawFormat raw);
    ~GdipBitmap() override;
    GdipBitmap(const GdipBitmap&) = delete;
    GdipBitmap& operator=(const GdipBitmap&) = delete;

    std::int32_t width() const override;
    std::int32_t height() const override;
    RawFormat rawFormat() const override { return raw_; }
    PixelFormat pixelFormat() const override;
    std::optional<std::uint32_t> pixel(std::int32_t x, std::int32_t y) const override;
    bool setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) override;
    std::unique_ptr<PixelLock> lockPixels() const override;
    std::unique_ptr<PixelEdit> editPixels() override;
    std::unique_ptr<Bitmap> clone() const override;
    bool rotateFlip(RotateFlip kind) override;
    std::optional<std::string> encode(RawFormat format) const override;

    GpBitmap* native() const { return native_.get(); }

  private:
    GdipBitmapPtr native_;
    RawFormat raw_;
};

// The bitmap (owned from here on), its raw format read from GDI+, as a copy that holds neither the
// file nor the stream it was decoded from; null with a reason when it cannot be used.
DecodeResult adoptDecoded(GpBitmap* decoded, GpStatus status);

}  // namespace guide::image::gfx::gdiplus
