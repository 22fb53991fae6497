// Surfaces on bitmaps and device contexts. Stretched pieces are drawn with mirrored edges
// (tile-flip wrap), so that a part never fades into the transparency beyond its source rectangle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "image/gdiplus/internal.h"

namespace guide::image::gfx {
namespace gdiplus {
namespace {

using gdiplus::GdipAttributesPtr;
using gdiplus::GdipBrushPtr;
using gdiplus::GdipFontFamilyPtr;
using gdiplus::GdipGraphicsPtr;
using gdiplus::GdipMatrixPtr;
using gdiplus::GdipPathPtr;
using gdiplus::GdipStringFormatPtr;

// The identity colour matrix with the alpha factor scaled by opacity.
GdipAttributesPtr opacityAttributes(std::uint8_t opacity, bool mirrorEdges) {
    Gdiplus::GpImageAttributes* raw = nullptr;
    if (gp::GdipCreateImageAttributes(&raw) != Gdiplus::Ok) {
        return nullptr;
    }
    GdipAttributesPtr attributes(raw);
    if (opacity != 255) {
        Gdiplus::ColorMatrix matrix{};
        for (int i = 0; i < 5; ++i) {
            matrix.m[i][i] = 1.0f;
        }
        matrix.m[3][3] = opacity / 255.0f;
        gp::GdipSetImageAttributesColorMatrix(attributes.get(), Gdiplus::ColorAdjustTypeBitmap,
                                              TRUE, &matrix, nullptr,
                                              Gdiplus::ColorMatrixFlagsDefault);
    }
    if (mirrorEdges) {
        gp::GdipSetImageAttributesWrapMode(attributes.get(), Gdiplus::WrapModeTileFlipXY, 0, FALSE);
    }
    return attributes;
}

// The source rectangle of `native` in a bitmap one pixel larger on every side, whose border
// repeats the rectangle's edge pixels.
GdipBitmapPtr edgePadded(GpBitmap* native, const Box& source) {
    const int width = source.width + 2;
    const int height = source.height + 2;
    GpBitmap* raw = nullptr;
    gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &raw);
    GdipBitmapPtr padded(raw);
    if (!padded) {
        return nullptr;
    }
    LockedBits from(native, {source.x, source.y, source.width, source.height},
                    Gdiplus::ImageLockModeRead);
    LockedBits to(padded.get(), {0, 0, width, height}, Gdiplus::ImageLockModeWrite);
    if (!from.locked() || !to.locked()) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = from.row(std::clamp(y - 1, 0, source.height - 1));
        std::uint32_t* out = to.row(y);
        for (int x = 0; x < width; ++x) {
            out[x] = in[std::clamp(x - 1, 0, source.width - 1)];
        }
    }
    return padded;
}

}  // namespace

// The family by its name; one that is not installed (Wine without substitutes knows no "宋体")
// gives the default sans-serif family instead, so that the text is still drawn.
GdipFontFamilyPtr fontFamily(const std::string& family) {
    std::wstring wideFamily = toWide(family);
    Gdiplus::GpFontFamily* raw = nullptr;
    if (gp::GdipCreateFontFamilyFromName(wideFamily.c_str(), nullptr, &raw) == Gdiplus::Ok && raw) {
        return GdipFontFamilyPtr(raw);
    }
    raw = nullptr;
    // Wine's generic families are null when its own fonts are missing.
    if (gp::GdipGetGenericFontFamilySansSerif(&raw) != Gdiplus::Ok || !raw) {
        return nullptr;
    }
    return GdipFontFamilyPtr(raw);
}

// The path without its figures of fewer than three points. Wine's string outlines hold a figure
// of a single point after some glyphs (after "u", for one); its fill stops there and leaves the
// rest of the line blank. Such figures enclose nothing, so leaving them out changes no pixel.
GdipPathPtr withoutFlatFigures(GdipPathPtr path) {
    INT count = 0;
    if (gp::GdipGetPointCount(path.get(), &count) != Gdiplus::Ok || count <= 0) {
        return path;
    }
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    if (gp::GdipGetPathPoints(path.get(), points.data(), count) != Gdiplus::Ok ||
        gp::GdipGetPathTypes(path.get(), types.data(), count) != Gdiplus::Ok) {
        return path;
    }
    const auto startsFigure = [&](std::size_t i) {
        return (types[i] & Gdiplus::PathPointTypePathTypeMask) == Gdiplus::PathPointTypeStart;
    };
    std::vector<Gdiplus::PointF> keptPoints;
    std::vector<BYTE> keptTypes;
    for (std::size_t start = 0; start < points.size();) {
        std::size_t end = start + 1;
        while (end < points.size() && !startsFigure(end)) {
            ++end;
        }
        if (end - start >= 3) {
            keptPoints.insert(keptPoints.end(), points.begin() + std::ptrdiff_t(start),
                              points.begin() + std::ptrdiff_t(end));
            keptTypes.insert(keptTypes.end(), types.begin() + std::ptrdiff_t(start),
                             types.begin() + std::ptrdiff_t(end));
        }
        start = end;
    }
    if (keptPoints.size() == points.size()) {
        return path;
    }
    Gdiplus::GpPath* raw = nullptr;
    const Gdiplus::GpStatus made =
        keptPoints.empty()
            ? gp::GdipCreatePath(Gdiplus::FillModeAlternate, &raw)
            : gp::GdipCreatePath2(keptPoints.data(), keptTypes.data(), INT(keptPoints.size()),
                                  Gdiplus::FillModeAlternate, &raw);
    if (made != Gdiplus::Ok || !raw) {
        return path;
    }
    return GdipPathPtr(raw);
}

// The outlines of one line of text whose layout box starts at (x, y).
GdipPathPtr textPath(std::string_view text, const std::string& family, float emSize, float x,
                     float y) {
    GdipFontFamilyPtr fontFamily = gdiplus::fontFamily(family);
    if (!fontFamily) {
        return nullptr;
    }
    std::wstring wideText = toWide(text);
    Gdiplus::GpStringFormat* rawFormat = nullptr;
    gp::GdipCreateStringFormat(0, 0, &rawFormat);
    GdipStringFormatPtr format(rawFormat);
    gp::GdipSetStringFormatAlign(format.get(), Gdiplus::StringAlignmentNear);
    gp::GdipSetStringFormatLineAlign(format.get(), Gdiplus::StringAlignmentNear);
    gp::GdipSetStringFormatFlags(format.get(), 0x5004);
    Gdiplus::GpPath* rawPath = nullptr;
    gp::GdipCreatePath(Gdiplus::FillModeAlternate, &rawPath);
    GdipPathPtr path(rawPath);
    Gdiplus::RectF layout(x, y, 0, 0);
    if (!path || gp::GdipAddPathString(path.get(), wideText.c_str(), INT(wideText.size()),
                                       fontFamily.get(), Gdiplus::FontStyleRegular, emSize, &layout,
                                       format.get()) != Gdiplus::Ok) {
        return nullptr;
    }
    return withoutFlatFigures(std::move(path));
}

namespace {

class GdipSurface final : public Surface {
  public:
    explicit GdipSurface(Gdiplus::GpGraphics* graphics) : graphics_(graphics) {
        objectCreated();
        setAntiAlias(true);
        gp::GdipSetTextRenderingHint(graphics_.get(), Gdiplus::TextRenderingHintClearTypeGridFit);
    }
    ~GdipSurface() override {
        graphics_.reset();
        objectReleased();
    }

    void setAntiAlias(bool on) override {
        antiAlias_ = on;
        gp::GdipSetSmoothingMode(graphics_.get(),
                                 on ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
    }

    bool drawImage(const Bitmap& image, const Box& dest, const Box& source,
                   std::uint8_t opacity) override {
        auto* native = static_cast<const GdipBitmap&>(image).native();
        bool scaled = dest.width != source.width || dest.height != source.height;
        if (scaled && opacity == 255 && !rotated_ && drawReplicated(native, dest, source)) {
            return true;
        }
        GdipAttributesPtr attributes;
        if (opacity != 255 || scaled) {
            attributes = opacityAttributes(opacity, scaled);
        }
        if (scaled) {
            return drawScaledPiece(native, dest, source, attributes.get());
        }
        return gp::GdipDrawImageRectRectI(graphics_.get(), native, dest.x, dest.y, dest.width,
                                          dest.height, source.x, source.y, source.width,
                                          source.height, Gdiplus::UnitPixel, attributes.get(),
                                          nullptr, nullptr) == Gdiplus::Ok;
    }

    bool drawImageAt(const Bitmap& image, std::int32_t x, std::int32_t y) override {
        // Unscaled whatever resolution the file declares.
        auto* native = static_cast<const GdipBitmap&>(image).native();
        return gp::GdipDrawImagePointRectI(graphics_.get(), native, x, y, 0, 0, image.width(),
                                           image.height(), Gdiplus::UnitPixel) == Gdiplus::Ok;
    }

    bool fillText(std::string_view text, const std::string& family, float emSize, float x, float y,
                  std::uint32_t argb) override {
        if (text.empty()) {
            return true;
        }
        if (antiAlias_ && !pathFillIsSmooth() &&
            fillTextSupersampled(graphics_.get(), text, family, emSize, x, y, argb)) {
            return true;
        }
        GdipPathPtr path = textPath(text, family, emSize, x, y);
        if (!path) {
            return false;
        }
        Gdiplus::GpSolidFill* rawBrush = nullptr;
        gp::GdipCreateSolidFill(argb, &rawBrush);
        GdipBrushPtr brush(rawBrush);
        return gp::GdipFillPath(graphics_.get(), brush.get(), path.get()) == Gdiplus::Ok;
    }

    void rotateAbout(float cx, float cy, float degrees) override {
        Gdiplus::GpMatrix* raw = nullptr;
        if (gp::GdipCreateMatrix(&raw) != Gdiplus::Ok) {
            return;
        }
        GdipMatrixPtr matrix(raw);
        gp::GdipTranslateMatrix(matrix.get(), cx, cy, Gdiplus::MatrixOrderPrepend);
        gp::GdipRotateMatrix(matrix.get(), degrees, Gdiplus::MatrixOrderPrepend);
        gp::GdipTranslateMatrix(matrix.get(), -cx, -cy, Gdiplus::MatrixOrderPrepend);
        gp::GdipSetWorldTransform(graphics_.get(), matrix.get());
        rotated_ = true;
    }

    void resetTransform() override {
        gp::GdipResetWorldTransform(graphics_.get());
        rotated_ = false;
    }

  private:
    // The piece is copied out with its edge pixels repeated once around it and drawn with that
    // border, one scaled pixel beyond the destination on every side and clipped to it: a
    // resampler that skips what maps outside its source rectangle (Wine's leaves the first row
    // or column empty) or reaches past it (into a neighbouring block) finds the piece's own edge.
    bool drawScaledPiece(GpBitmap* native, const Box& dest, const Box& source,
                         Gdiplus::GpImageAttributes* attributes) {
        GdipBitmapPtr padded = edgePadded(native, source);
        if (!padded) {
            return false;
        }
        const float borderX = float(dest.width) / float(source.width);
        const float borderY = float(dest.height) / float(source.height);
        Gdiplus::GraphicsState saved = 0;
        gp::GdipSaveGraphics(graphics_.get(), &saved);
        gp::GdipSetClipRectI(graphics_.get(), dest.x, dest.y, dest.width, dest.height,
                             Gdiplus::CombineModeIntersect);
        const bool drawn =
            gp::GdipDrawImageRectRect(
                graphics_.get(), padded.get(), float(dest.x) - borderX, float(dest.y) - borderY,
                float(dest.width) + 2 * borderX, float(dest.height) + 2 * borderY, 0, 0,
                float(source.width + 2), float(source.height + 2), Gdiplus::UnitPixel, attributes,
                nullptr, nullptr) == Gdiplus::Ok;
        gp::GdipRestoreGraphics(graphics_.get(), saved);
        return drawn;
    }

    // A stretched piece that is the same along every axis it grows in (a band of a nine-patch
    // made to stretch cleanly) is filled line by line: exact, and free of the resampling seams
    // some GDI+ implementations leave at the start of an enlarged piece.
    bool drawReplicated(GpBitmap* native, const Box& dest, const Box& source) {
        if (dest.width <= 0 || dest.height <= 0 ||
            std::int64_t(source.width) * source.height > 4096) {
            return false;
        }
        Gdiplus::Rect part(source.x, source.y, source.width, source.height);
        Gdiplus::BitmapData data{};
        if (gp::GdipBitmapLockBits(native, &part, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                                   &data) != Gdiplus::Ok) {
            return false;
        }
        auto at = [&](int x, int y) {
            const auto* row =
                static_cast<const std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride;
            return reinterpret_cast<const std::uint32_t*>(row)[x];
        };
        bool rowsConstant = true;
        bool columnsConstant = true;
        for (int y = 0; y < source.height; ++y) {
            for (int x = 0; x < source.width; ++x) {
                rowsConstant = rowsConstant && at(x, y) == at(0, y);
                columnsConstant = columnsConstant && at(x, y) == at(x, 0);
            }
        }
        const bool wider = dest.width != source.width;
        const bool higher = dest.height != source.height;
        bool fits = (!wider || rowsConstant) && (!higher || columnsConstant);
        std::vector<std::pair<std::uint32_t, Box>> lines;
        if (fits && rowsConstant && columnsConstant) {
            lines.push_back({at(0, 0), dest});
        } else if (fits && wider) {
            for (int y = 0; y < source.height; ++y) {
                lines.push_back({at(0, y), {dest.x, dest.y + y, dest.width, 1}});
            }
        } else if (fits) {
            for (int x = 0; x < source.width; ++x) {
                lines.push_back({at(x, 0), {dest.x + x, dest.y, 1, dest.height}});
            }
        }
        gp::GdipBitmapUnlockBits(native, &data);
        if (!fits) {
            return false;
        }
        // Whole pixels: no smoothing of the line edges.
        gp::GdipSetSmoothingMode(graphics_.get(), Gdiplus::SmoothingModeNone);
        for (const auto& [colour, box] : lines) {
            if (colour >> 24 == 0) {
                continue;
            }
            Gdiplus::GpSolidFill* raw = nullptr;
            gp::GdipCreateSolidFill(colour, &raw);
            GdipBrushPtr brush(raw);
            gp::GdipFillRectangleI(graphics_.get(), brush.get(), box.x, box.y, box.width,
                                   box.height);
        }
        setAntiAlias(antiAlias_);
        return true;
    }

    bool antiAlias_ = true;
    bool rotated_ = false;
    GdipGraphicsPtr graphics_;
};

}  // namespace
}  // namespace gdiplus

Box textInkBox(std::string_view text, const std::string& family, float emSize) {
    if (text.empty() || !(emSize > 0)) {
        return {};
    }
    gdiplus::objectCreated();
    Box box;
    if (gdiplus::GdipPathPtr path = gdiplus::textPath(text, family, emSize, 0, 0)) {
        Gdiplus::RectF bounds;
        if (gdiplus::gp::GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr) ==
                Gdiplus::Ok &&
            bounds.Width > 0 && bounds.Height > 0) {
            // A pixel of anti-aliasing on every side.
            const auto left = std::int32_t(std::floor(bounds.X)) - 1;
            const auto top = std::int32_t(std::floor(bounds.Y)) - 1;
            box = {left, top, std::int32_t(std::ceil(bounds.X + bounds.Width)) + 1 - left,
                   std::int32_t(std::ceil(bounds.Y + bounds.Height)) + 1 - top};
        }
    }
    gdiplus::objectReleased();
    return box;
}

std::unique_ptr<Bitmap> resampled(const Bitmap& image, std::int32_t width, std::int32_t height) {
    auto result = Bitmap::create(width, height);
    if (!result || image.width() <= 0 || image.height() <= 0) {
        return nullptr;
    }
    auto* native = static_cast<const gdiplus::GdipBitmap&>(image).native();
    auto* target = static_cast<gdiplus::GdipBitmap&>(*result).native();
    gdiplus::objectCreated();
    // The edge pixels repeated once around the picture, drawn one scaled pixel beyond the
    // target on every side: the resampler finds the picture's own edge wherever it looks.
    gdiplus::GdipBitmapPtr padded =
        gdiplus::edgePadded(native, {0, 0, image.width(), image.height()});
    Gdiplus::GpGraphics* raw = nullptr;
    if (padded && gdiplus::gp::GdipGetImageGraphicsContext(target, &raw) == Gdiplus::Ok && raw) {
        gdiplus::GdipGraphicsPtr graphics(raw);
        gdiplus::gp::GdipSetInterpolationMode(graphics.get(),
                                              Gdiplus::InterpolationModeHighQualityBilinear);
        // Pixel centres at half pixels, so that the picture grows about its own middle.
        gdiplus::gp::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
        gdiplus::gp::GdipSetCompositingMode(graphics.get(), Gdiplus::CompositingModeSourceCopy);
        const float borderX = float(width) / float(image.width());
        const float borderY = float(height) / float(image.height());
        gdiplus::gp::GdipSetClipRectI(graphics.get(), 0, 0, width, height,
                                      Gdiplus::CombineModeReplace);
        if (gdiplus::gp::GdipDrawImageRectRect(
                graphics.get(), padded.get(), -borderX, -borderY, float(width) + 2 * borderX,
                float(height) + 2 * borderY, 0, 0, float(image.width() + 2),
                float(image.height() + 2), Gdiplus::UnitPixel, nullptr, nullptr,
                nullptr) != Gdiplus::Ok) {
            result.reset();
        }
    } else {
        result.reset();
    }
    gdiplus::objectReleased();
    return result;
}

std::unique_ptr<Surface> Surface::onBitmap(Bitmap& target) {
    Gdiplus::GpGraphics* graphics = nullptr;
    auto* native = static_cast<gdiplus::GdipBitmap&>(target).native();
    if (gdiplus::gp::GdipGetImageGraphicsContext(native, &graphics) != Gdiplus::Ok || !graphics) {
        return nullptr;
    }
    return std::make_unique<gdiplus::GdipSurface>(graphics);
}

std::unique_ptr<Surface> Surface::onDeviceContext(std::uintptr_t hdc) {
    gdiplus::objectCreated();
    Gdiplus::GpGraphics* graphics = nullptr;
    std::unique_ptr<Surface> surface;
    if (gdiplus::gp::GdipCreateFromHDC(reinterpret_cast<HDC>(hdc), &graphics) == Gdiplus::Ok &&
        graphics) {
        surface = std::make_unique<gdiplus::GdipSurface>(graphics);
    }
    gdiplus::objectReleased();
    return surface;
}

}  // namespace guide::image::gfx
