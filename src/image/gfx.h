// The 2D layer under the picture class: bitmaps with straight (not premultiplied) 32-bit ARGB
// pixels and the file format they came from, pixel access, cloning, rotate-flip, drawing onto a
// surface (scaled, with an opacity, at a point, rotated about a centre), text as filled outlines,
// and the codecs. One backend implements it per platform: gdiplus/ on Windows, cairo/ on Linux.
//
// Texts (file names, font families, drawn text) are 8-bit strings in the internal code page, as
// the rest of the program keeps them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/rect.h"

namespace guide::image::gfx {

// Pictures are drawn from and to boxes: X, Y, width and height.
using platform::Box;

// The file format a bitmap was decoded from (None: made in memory).
enum class RawFormat : std::uint8_t { None, MemoryBmp, Bmp, Png, Jpeg, Gif, Tiff, Icon, Emf, Wmf };

// The pixel layout of the decoded picture, as the file held it; bitmaps we make are Argb32.
enum class PixelFormat : std::uint8_t {
    Unknown,
    Indexed1,
    Indexed4,
    Indexed8,
    Rgb555,
    Rgb565,
    Argb1555,
    Rgb24,
    Rgb32,
    Argb32,
    Pargb32,
    Rgb48,
    Argb64,
    Gray16,
};

const char* rawFormatName(RawFormat format);
// "image/png" and so on; the empty text for formats without a MIME type of ours.
std::string_view mimeType(RawFormat format);

// Pictures beyond this size in either direction are refused: a decoded or rendered bitmap of
// 16384 × 16384 pixels already takes a gigabyte, and no overlay needs more than a few screens.
constexpr std::int32_t kMaxSide = 16384;
// And a bitmap never holds more pixels than this (256 MiB of ARGB).
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

bool sizeAllowed(std::int64_t width, std::int64_t height);

// Ends the layer's session with the system when no bitmap or surface is left; the next one
// starts it again. A library that the host unloads calls it after its last object, since the
// session may not end while the loader unloads the library.
void endSessionWhenIdle();

// Rotate-flip kinds of the native layer that the program uses.
enum class RotateFlip : std::uint8_t { FlipX = 4, FlipY = 6 };

class Bitmap;

// Read access to the pixels of a bitmap as 32-bit straight ARGB (alpha in the top byte). Held
// for as short a time as possible; the bitmap must outlive it.
class PixelLock {
  public:
    virtual ~PixelLock() = default;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    // The pixel at (x, y), both inside the bitmap.
    virtual std::uint32_t at(std::int32_t x, std::int32_t y) const = 0;
    // Row y (inside the bitmap): width() pixels.
    virtual const std::uint32_t* row(std::int32_t y) const = 0;
};

// Write access to the pixels of a bitmap as 32-bit straight ARGB, row by row, for passes over
// many pixels; what is written is in the bitmap once the edit is gone.
class PixelEdit {
  public:
    virtual ~PixelEdit() = default;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    // Row y (inside the bitmap): width() pixels.
    virtual std::uint32_t* row(std::int32_t y) = 0;
};

struct DecodeResult;

class Bitmap {
  public:
    virtual ~Bitmap() = default;

    // A fully transparent ARGB bitmap, or null when the size is zero, negative or refused.
    static std::unique_ptr<Bitmap> create(std::int32_t width, std::int32_t height);
    // An ARGB bitmap holding the given pixels (row by row, width × height values).
    static std::unique_ptr<Bitmap> fromPixels(std::int32_t width, std::int32_t height,
                                              const std::uint32_t* pixels);
    static DecodeResult decodeMemory(const void* data, std::size_t size);

    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    virtual RawFormat rawFormat() const = 0;
    virtual PixelFormat pixelFormat() const = 0;

    virtual std::optional<std::uint32_t> pixel(std::int32_t x, std::int32_t y) const = 0;
    virtual bool setPixel(std::int32_t x, std::int32_t y, std::uint32_t argb) = 0;
    // Null when the pixels cannot be read.
    virtual std::unique_ptr<PixelLock> lockPixels() const = 0;
    // Null when the pixels cannot be written.
    virtual std::unique_ptr<PixelEdit> editPixels() = 0;

    // A copy of the whole area in the same pixel format, keeping the raw format.
    virtual std::unique_ptr<Bitmap> clone() const = 0;
    virtual bool rotateFlip(RotateFlip kind) = 0;

    // The encoded file; nothing when this backend has no encoder for the format (nothing is
    // written then) or encoding failed.
    virtual std::optional<std::string> encode(RawFormat format) const = 0;
};

struct DecodeResult {
    std::unique_ptr<Bitmap> bitmap;  // null when the data could not be decoded
    std::string error;               // why, in English
};

// The whole bitmap resampled smoothly to width × height, as a picture is shown at another
// display scale: bilinear when it grows, averaging the pixels it covers when it shrinks, with its
// edge pixels repeated beyond it so that its border never fades into transparency. Colours blend
// by their opacity. Null when the size is empty or refused.
std::unique_ptr<Bitmap> resampled(const Bitmap& image, std::int32_t width, std::int32_t height);
// The same with the pixels of one opaque colour, a key its owner cuts a hole by, kept exact: a
// pixel mostly covered by key pixels is the key, any other is resampled from the pixels around
// it that are not, so no blend of the key and its neighbours is left beside the hole.
std::unique_ptr<Bitmap> resampledAroundKey(const Bitmap& image, std::int32_t width,
                                           std::int32_t height, std::uint32_t key);

// Whether this backend has an encoder for the MIME type.
bool hasEncoder(std::string_view mime);

// Every pixel that fillText of the line at the origin (0, 0) may touch, relative to that origin:
// fillText at whole-pixel (x, y) touches the same box moved by (x, y). Empty for an empty line.
Box textInkBox(std::string_view text, const std::string& family, float emSize);

// A drawing target: a bitmap (both platforms) or a device context (Windows). Drawing blends
// with source-over; the world transform applies to every drawing call.
class Surface {
  public:
    virtual ~Surface() = default;

    // The bitmap must outlive the surface; what is drawn is in the bitmap at once.
    static std::unique_ptr<Surface> onBitmap(Bitmap& target);
    // A surface on a Windows device context (an HDC); null on other platforms.
    static std::unique_ptr<Surface> onDeviceContext(std::uintptr_t hdc);

    // Anti-aliased edges for text and transformed pictures (the default of our surfaces).
    virtual void setAntiAlias(bool on) = 0;

    // Draws the source rectangle (x, y, width, height in pixels) of the bitmap scaled into the
    // destination rectangle (x, y, width, height); opacity 255 draws the bitmap as it is.
    virtual bool drawImage(const Bitmap& image, const Box& dest, const Box& source,
                           std::uint8_t opacity = 255) = 0;
    // At natural size with its top-left corner at (x, y).
    virtual bool drawImageAt(const Bitmap& image, std::int32_t x, std::int32_t y) = 0;

    // Fills the outlines of one line of text (no wrapping, no clipping) whose layout box starts
    // at (x, y); emSize is in pixels. A family that is not installed is replaced by the
    // platform's default family rather than leaving the text out.
    virtual bool fillText(std::string_view text, const std::string& family, float emSize, float x,
                          float y, std::uint32_t argb) = 0;

    // Sets the world transform to a rotation by degrees (clockwise on screen) about (cx, cy).
    virtual void rotateAbout(float cx, float cy, float degrees) = 0;
    virtual void resetTransform() = 0;
};

}  // namespace guide::image::gfx
