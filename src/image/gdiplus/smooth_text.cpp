// Smooth text where GDI+ fills paths without smoothing (as Wine's does): the outline is filled
// at four times the size into a scratch mask and averaged down, so that the thin strokes of small
// CJK text keep their weight instead of vanishing between pixel centres.
#include <cmath>
#include <cstdint>

#include "image/gdiplus/internal.h"

namespace guide::image::gfx::gdiplus {
namespace {

constexpr int kScale = 4;
// A line of text is far smaller; beyond this the plain fill is used.
constexpr std::int64_t kMaxMaskPixels = std::int64_t(16) << 20;

GdipBitmapPtr newArgbBitmap(int width, int height) {
    GpBitmap* raw = nullptr;
    gp::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &raw);
    return GdipBitmapPtr(raw);
}

bool fillBlack(GpBitmap* bitmap, Gdiplus::GpPath* path, Gdiplus::SmoothingMode mode) {
    Gdiplus::GpGraphics* raw = nullptr;
    if (gp::GdipGetImageGraphicsContext(bitmap, &raw) != Gdiplus::Ok || !raw) {
        return false;
    }
    GdipGraphicsPtr graphics(raw);
    gp::GdipSetSmoothingMode(graphics.get(), mode);
    Gdiplus::GpSolidFill* rawBrush = nullptr;
    gp::GdipCreateSolidFill(0xFF000000, &rawBrush);
    GdipBrushPtr brush(rawBrush);
    return brush && gp::GdipFillPath(graphics.get(), brush.get(), path) == Gdiplus::Ok;
}

bool probeSmoothFill() {
    // A thin sliver across an 8 x 8 bitmap: a smoothing fill leaves pixels partly covered.
    GdipBitmapPtr bitmap = newArgbBitmap(8, 8);
    Gdiplus::GpPath* rawPath = nullptr;
    gp::GdipCreatePath(Gdiplus::FillModeWinding, &rawPath);
    GdipPathPtr path(rawPath);
    const Gdiplus::PointF corners[] = {{0.3f, 0.2f}, {7.7f, 5.9f}, {0.3f, 2.6f}};
    if (!bitmap || !path || gp::GdipAddPathPolygon(path.get(), corners, 3) != Gdiplus::Ok ||
        !fillBlack(bitmap.get(), path.get(), Gdiplus::SmoothingModeAntiAlias)) {
        return true;
    }
    LockedBits bits(bitmap.get(), {0, 0, 8, 8}, Gdiplus::ImageLockModeRead);
    for (int y = 0; bits.locked() && y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t alpha = bits.row(y)[x] >> 24;
            if (alpha != 0 && alpha != 255) {
                return true;
            }
        }
    }
    return !bits.locked();
}

// Each pixel of `ink` gets the colour with the share of its kScale x kScale block of `mask` that
// the fill covered.
bool averageDown(GpBitmap* mask, GpBitmap* ink, int width, int height, std::uint32_t argb) {
    LockedBits from(mask, {0, 0, width * kScale, height * kScale}, Gdiplus::ImageLockModeRead);
    LockedBits to(ink, {0, 0, width, height}, Gdiplus::ImageLockModeWrite);
    if (!from.locked() || !to.locked()) {
        return false;
    }
    const std::uint32_t colour = argb & 0x00FFFFFF;
    const std::uint32_t alpha = argb >> 24;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = to.row(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t covered = 0;
            for (int dy = 0; dy < kScale; ++dy) {
                const std::uint32_t* in = from.row(y * kScale + dy) + x * kScale;
                for (int dx = 0; dx < kScale; ++dx) {
                    covered += in[dx] >> 24;
                }
            }
            const std::uint32_t shade = covered * alpha / (255u * kScale * kScale);
            out[x] = shade << 24 | colour;
        }
    }
    return true;
}

}  // namespace

bool pathFillIsSmooth() {
    static const bool smooth = probeSmoothFill();
    return smooth;
}

bool fillTextSupersampled(Gdiplus::GpGraphics* target, std::string_view text,
                          const std::string& family, float emSize, float x, float y,
                          std::uint32_t argb) {
    GdipPathPtr shape = textPath(text, family, emSize * kScale, 0, 0);
    Gdiplus::RectF ink;
    if (!shape || gp::GdipGetPathWorldBounds(shape.get(), &ink, nullptr, nullptr) != Gdiplus::Ok) {
        return false;
    }
    if (!(ink.Width > 0 && ink.Height > 0)) {
        return true;  // blanks only
    }
    const double left = std::floor(x + ink.X / kScale) - 1;
    const double top = std::floor(y + ink.Y / kScale) - 1;
    const double width = std::ceil(x + (ink.X + ink.Width) / kScale) + 1 - left;
    const double height = std::ceil(y + (ink.Y + ink.Height) / kScale) + 1 - top;
    if (!(width * height * kScale * kScale <= double(kMaxMaskPixels))) {
        return false;
    }
    const int w = int(width);
    const int h = int(height);
    GdipPathPtr path = textPath(text, family, emSize * kScale, float((x - left) * kScale),
                                float((y - top) * kScale));
    GdipBitmapPtr mask = newArgbBitmap(w * kScale, h * kScale);
    GdipBitmapPtr shaded = newArgbBitmap(w, h);
    if (!path || !mask || !shaded ||
        !fillBlack(mask.get(), path.get(), Gdiplus::SmoothingModeNone) ||
        !averageDown(mask.get(), shaded.get(), w, h, argb)) {
        return false;
    }
    return gp::GdipDrawImageRectRectI(target, shaded.get(), int(left), int(top), w, h, 0, 0, w, h,
                                      Gdiplus::UnitPixel, nullptr, nullptr, nullptr) == Gdiplus::Ok;
}

}  // namespace guide::image::gfx::gdiplus
