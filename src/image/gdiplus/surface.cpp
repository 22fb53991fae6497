// Surfaces on bitmaps and device contexts. Stretched pieces are drawn with mirrored edges
// (tile-flip wrap), so that a part never fades into the transparency beyond its source rectangle.
#include "image/gdiplus/native.h"

namespace guide::image::gfx {
namespace gdiplus {
namespace {

template <typename T, auto Release>
struct NativeDeleter {
    void operator()(T* p) const { Release(p); }
};
using GraphicsPtr = std::unique_ptr<Gdiplus::GpGraphics,
                                    NativeDeleter<Gdiplus::GpGraphics, gp::GdipDeleteGraphics>>;
using AttributesPtr =
    std::unique_ptr<Gdiplus::GpImageAttributes,
                    NativeDeleter<Gdiplus::GpImageAttributes, gp::GdipDisposeImageAttributes>>;
using FamilyPtr = std::unique_ptr<Gdiplus::GpFontFamily,
                                  NativeDeleter<Gdiplus::GpFontFamily, gp::GdipDeleteFontFamily>>;
using FormatPtr =
    std::unique_ptr<Gdiplus::GpStringFormat,
                    NativeDeleter<Gdiplus::GpStringFormat, gp::GdipDeleteStringFormat>>;
using PathPtr =
    std::unique_ptr<Gdiplus::GpPath, NativeDeleter<Gdiplus::GpPath, gp::GdipDeletePath>>;
using BrushPtr =
    std::unique_ptr<Gdiplus::GpBrush, NativeDeleter<Gdiplus::GpBrush, gp::GdipDeleteBrush>>;
using MatrixPtr =
    std::unique_ptr<Gdiplus::GpMatrix, NativeDeleter<Gdiplus::GpMatrix, gp::GdipDeleteMatrix>>;

// The identity colour matrix with the alpha factor scaled by opacity.
AttributesPtr opacityAttributes(std::uint8_t opacity, bool mirrorEdges) {
    Gdiplus::GpImageAttributes* raw = nullptr;
    if (gp::GdipCreateImageAttributes(&raw) != Gdiplus::Ok) {
        return nullptr;
    }
    AttributesPtr attributes(raw);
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
        gp::GdipSetSmoothingMode(graphics_.get(),
                                 on ? Gdiplus::SmoothingModeAntiAlias : Gdiplus::SmoothingModeNone);
    }

    bool drawImage(const Bitmap& image, const Box& dest, const Box& source,
                   std::uint8_t opacity) override {
        auto* native = static_cast<const GdipBitmap&>(image).native();
        bool scaled = dest.width != source.width || dest.height != source.height;
        AttributesPtr attributes;
        if (opacity != 255 || scaled) {
            attributes = opacityAttributes(opacity, scaled);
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
        std::wstring wideFamily = toWide(family);
        std::wstring wideText = toWide(text);
        Gdiplus::GpFontFamily* rawFamily = nullptr;
        if (gp::GdipCreateFontFamilyFromName(wideFamily.c_str(), nullptr, &rawFamily) !=
                Gdiplus::Ok ||
            !rawFamily) {
            return false;
        }
        FamilyPtr fontFamily(rawFamily);
        Gdiplus::GpStringFormat* rawFormat = nullptr;
        gp::GdipCreateStringFormat(0, 0, &rawFormat);
        FormatPtr format(rawFormat);
        gp::GdipSetStringFormatAlign(format.get(), Gdiplus::StringAlignmentNear);
        gp::GdipSetStringFormatLineAlign(format.get(), Gdiplus::StringAlignmentNear);
        gp::GdipSetStringFormatFlags(format.get(), 0x5004);
        Gdiplus::GpPath* rawPath = nullptr;
        gp::GdipCreatePath(Gdiplus::FillModeAlternate, &rawPath);
        PathPtr path(rawPath);
        Gdiplus::RectF layout(x, y, 0, 0);
        if (gp::GdipAddPathString(path.get(), wideText.c_str(), INT(wideText.size()),
                                  fontFamily.get(), Gdiplus::FontStyleRegular, emSize, &layout,
                                  format.get()) != Gdiplus::Ok) {
            return false;
        }
        Gdiplus::GpSolidFill* rawBrush = nullptr;
        gp::GdipCreateSolidFill(argb, &rawBrush);
        BrushPtr brush(rawBrush);
        return gp::GdipFillPath(graphics_.get(), brush.get(), path.get()) == Gdiplus::Ok;
    }

    void rotateAbout(float cx, float cy, float degrees) override {
        Gdiplus::GpMatrix* raw = nullptr;
        if (gp::GdipCreateMatrix(&raw) != Gdiplus::Ok) {
            return;
        }
        MatrixPtr matrix(raw);
        gp::GdipTranslateMatrix(matrix.get(), cx, cy, Gdiplus::MatrixOrderPrepend);
        gp::GdipRotateMatrix(matrix.get(), degrees, Gdiplus::MatrixOrderPrepend);
        gp::GdipTranslateMatrix(matrix.get(), -cx, -cy, Gdiplus::MatrixOrderPrepend);
        gp::GdipSetWorldTransform(graphics_.get(), matrix.get());
    }

    void resetTransform() override { gp::GdipResetWorldTransform(graphics_.get()); }

  private:
    GraphicsPtr graphics_;
};

}  // namespace
}  // namespace gdiplus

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
