/*
 * Implements the bitmaps of the 2D layer on GDI+'s flat functions. A GdipBitmap owns one native
 * bitmap and counts itself through objectCreated and objectReleased, which keep GDI+ running while
 * objects live. Pixels are reached singly, or in whole rows through a lock object whose destructor
 * unlocks; such an object borrows the native handle and must be destroyed before its bitmap.
 * Bitmap::create makes 32-bit bitmaps within the size limits, and fromPixels fills one of them
 * through a write lock. Failed creations, locks and pixel accesses return null, false or an empty
 * optional.
 */
#include <cstring>

#include "image/gdiplus/internal.h"

namespace guide::image::gfx {
namespace gdiplus {
namespace {

PixelFormat fromNative(Gdiplus::PixelFormat f) {
    switch (f) {
        case PixelFormat1bppIndexed:
            return PixelFormat::Indexed1;
        case PixelFormat4bppIndexed:
            return PixelFormat::Indexed4;
        case PixelFormat8bppIndexed:
            return PixelFormat::Indexed8;
        case PixelFormat16bppRGB555:
            return PixelFormat::Rgb555;
        case PixelFormat16bppRGB565:
            return PixelFormat::Rgb565;
        case PixelFormat16bppARGB1555:
            return PixelFormat::Argb1555;
        case PixelFormat16bppGrayScale:
            return PixelFormat::Gray16;
        case PixelFormat24bppRGB:
            return PixelFormat::Rgb24;
        case PixelFormat32bppRGB:
            return PixelFormat::Rgb32;
        case PixelFormat32bppARGB:
            return PixelFormat::Argb32;
        case PixelFormat32bppPARGB:
            return PixelFormat::Pargb32;
        case PixelFormat48bppRGB:
            return PixelFormat::Rgb48;
        case PixelFormat64bppARGB:
            return PixelFormat::Argb64;
        // Formats without a counterpart in the layer, such as 64-bit premultiplied ARGB, end here.
        default:
            return PixelFormat::Unknown;
    }
}

// Holds a read lock for its own lifetime. It keeps a copy of the BitmapData that locking filled
// in, because unlocking needs the same description. Rows and positions are not checked against the
// size.
class NativeLock final : public PixelLock {
  public:
    NativeLock(GpBitmap* bitmap, const Gdiplus::BitmapData& data) : bitmap_(bitmap), data_(data) {}
    ~NativeLock() override { gp::GdipBitmapUnlockBits(bitmap_, &data_); }
    std::int32_t width() const override { return std::int32_t(data_.Width); }
    std::int32_t height() const override { return std::int32_t(data_.Height); }
    std::uint32_t at(std::int32_t x, std::int32_t y) const override { return row(y)[x]; }
    const std::uint32_t* row(std::int32_t y) const override {
        // Stride counts bytes and may be negative for rows stored bottom-up, so the offset is
        // computed on a signed byte basis before the cast to pixels: row 2 at stride 40 starts at
        // byte 80.
        return reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(data_.Scan0) + std::ptrdiff_t(y) * data_.Stride);
    }

  private:
    GpBitmap* bitmap_;
    Gdiplus::BitmapData data_;
};

// The pixels go back into the bitmap when the edit is unlocked.
class NativeEdit final : public PixelEdit {
  public:
    NativeEdit(GpBitmap* bitmap, const Gdiplus::BitmapData& data) : bitmap_(bitmap), data_(data) {}
    ~NativeEdit() override { gp::GdipBitmapUnlockBits(bitmap_, &data_); }
    std::int32_t width() const override { return std::int32_t(data_.Width); }
    std::int32_t height() const override { return std::int32_t(data_.Height); }
    std::uint32_t* row(std::int32_t y) override {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data_.Scan0) +
                                                std::ptrdiff_t(y) * data_.Stride);
    }

  private:
    GpBitmap* bitmap_;
    Gdiplus::BitmapData data_;
};

}  // namespace

GdipBitmap::GdipBitmap(GdipBitmapPtr native, RawFormat raw)
    : native_(std::move(native)), raw_(raw) {
    // The native bitmap exists before this count, so whoever makes it needs a count of its own
    // until then, as Bitmap::create does.
    objectCreated();
}

GdipBitmap::~GdipBitmap() {
    // Disposed before GDI+ may shut down with the last object.
    native_.reset();
    objectReleased();
}

std::int32_t GdipBitmap::width() const {
    // Starts at 0, so a call that writes nothing yields an empty width, and the range checks in
    // pixel and setPixel then refuse every position.
    UINT w = 0;
    gp::GdipGetImageWidth(native_.get(), &w);
    return std::int32_t(w);
}

std::int32_t GdipBitmap::height() const {
    UINT h = 0;
    gp::GdipGetImageHeight(native_.get(), &h);
    return std::int32_t(h);
}

PixelFormat GdipBitmap::pixelFormat() const {
    Gdiplus::PixelFormat f = 0;
    gp::GdipGetImagePixelFormat(native_.get(), &f);
    return fromNative(f);
}

std::optional<std::uint32_t> GdipBitmap::pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return std::nullopt;
    }
    Gdiplus::ARGB argb = 0;
    if (gp::GdipBitmapGetPixel(native_.get(), x, y, &argb) != Gdiplus::Ok) {
        return std::nullopt;
    }
    return std::uint32_t(argb);
}

bool GdipBitmap::setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return false;
    }
    return gp::GdipBitmapSetPixel(native_.get(), x, y, argb) == Gdiplus::Ok;
}

std::unique_ptr<PixelLock> GdipBitmap::lockPixels() const {
    Gdiplus::Rect whole(0, 0, width(), height());
    Gdiplus::BitmapData data{};
    // Asking for 32-bit ARGB makes GDI+ convert from the native format, so every row can be read
    // as one 32-bit value per pixel; a 24-bit picture reads as opaque.
    if (gp::GdipBitmapLockBits(native_.get(), &whole, Gdiplus::ImageLockModeRead,
                               PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
        return nullptr;
    }
    return std::make_unique<NativeLock>(native_.get(), data);
}

std::unique_ptr<PixelEdit> GdipBitmap::editPixels() {
    Gdiplus::Rect whole(0, 0, width(), height());
    Gdiplus::BitmapData data{};
    // Read is requested along with write, so the caller sees the present pixels and those it
    // leaves alone keep their values.
    if (gp::GdipBitmapLockBits(native_.get(), &whole,
                               Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                               PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
        return nullptr;
    }
    return std::make_unique<NativeEdit>(native_.get(), data);
}

std::unique_ptr<Bitmap> GdipBitmap::clone() const {
    Gdiplus::PixelFormat f = 0;
    gp::GdipGetImagePixelFormat(native_.get(), &f);
    GpBitmap* copy = nullptr;
    const GpStatus status =
        gp::GdipCloneBitmapAreaI(0, 0, width(), height(), f, native_.get(), &copy);
    // Takes the copy before the status is looked at, so it is freed on the failure path too.
    GdipBitmapPtr owner(copy);
    if (status != Gdiplus::Ok || !owner) {
        return nullptr;
    }
    // The raw format is handed on by hand, because a bitmap copied in memory no longer tells which
    // file format it came from.
    return std::make_unique<GdipBitmap>(std::move(owner), raw_);
}

bool GdipBitmap::rotateFlip(RotateFlip kind) {
    // The cast requires RotateFlip to have the same numeric values as GDI+'s enumeration. Quarter
    // turns swap width and height, which are queried on each call and so stay right.
    return gp::GdipImageRotateFlip(native_.get(), Gdiplus::RotateFlipType(kind)) == Gdiplus::Ok;
}

}  // namespace gdiplus

using gdiplus::GdipBitmap;
using gdiplus::GpBitmap;
using gdiplus::GpStatus;

std::unique_ptr<Bitmap> Bitmap::create(std::int32_t width, std::int32_t height) {
    if (!sizeAllowed(width, height)) {
        return nullptr;
    }
    // No GdipBitmap may exist yet, so this count keeps GDI+ running during the creation. It is
    // given back only after the result has counted itself.
    gdiplus::objectCreated();
    GpBitmap* native = nullptr;
    // Stride 0 with a null buffer lets GDI+ allocate the pixels and own them.
    GpStatus status = gdiplus::gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB,
                                                             nullptr, &native);
    gdiplus::GdipBitmapPtr owner(native);
    std::unique_ptr<Bitmap> result;
    if (status == Gdiplus::Ok && owner) {
        result = std::make_unique<GdipBitmap>(std::move(owner), RawFormat::MemoryBmp);
    }
    gdiplus::objectReleased();
    return result;
}

// The source must hold width × height values without gaps between rows.
std::unique_ptr<Bitmap> Bitmap::fromPixels(std::int32_t width, std::int32_t height,
                                           const std::uint32_t* pixels) {
    auto bitmap = create(width, height);
    if (!bitmap) {
        return nullptr;
    }
    // The cast holds because create returns no other kind of bitmap.
    auto* native = static_cast<GdipBitmap&>(*bitmap).native();
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData data{};
    // Write access alone is enough, since every row is overwritten below.
    if (gdiplus::gp::GdipBitmapLockBits(native, &whole, Gdiplus::ImageLockModeWrite,
                                        PixelFormat32bppARGB, &data) != Gdiplus::Ok) {
        return nullptr;
    }
    for (std::int32_t y = 0; y < height; ++y) {
        // Rows are copied one by one because the target's stride may differ from width × 4. At
        // width 10, row 2 is read from value 20 onwards.
        std::memcpy(static_cast<std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride,
                    pixels + std::size_t(y) * width, std::size_t(width) * 4);
    }
    // Unlocking is what puts the rows into the bitmap, so it must precede the return.
    gdiplus::gp::GdipBitmapUnlockBits(native, &data);
    return bitmap;
}

}  // namespace guide::image::gfx
