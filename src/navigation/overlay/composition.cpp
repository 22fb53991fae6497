// The order of a redraw: the dimming mask with its hole, the highlight frame and the function
// caption, the message box, the pointer, title and text, then the buttons.
#include "navigation/overlay/composition.h"
#include "navigation/overlay/layout.h"

namespace guide::navigation {

namespace gfx = image::gfx;

namespace {

// The key as the pixel's colour channels spell a Windows colour (R + G × 256 + B × 65536).
std::int32_t windowsColourOf(std::uint32_t argb) {
    return std::int32_t((argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16);
}

bool hasTarget(const TOverlayScene& scene) {
    return scene.TargetRect.width > 0 && scene.TargetRect.height > 0;
}

std::unique_ptr<gfx::Bitmap> copyOf(const gfx::Bitmap* bitmap) {
    return bitmap ? bitmap->clone() : nullptr;
}

}  // namespace

float emSizeOf(std::int32_t points, std::int32_t dpi) {
    return float(platform::pointsToPixels(points, dpi)) - 0.5f;
}

void punchHole(gfx::Bitmap& highlight, gfx::Bitmap* mask, platform::Point position,
               std::uint8_t alpha, std::int32_t key) {
    const std::int32_t maskWidth = mask ? mask->width() : 0;
    const std::int32_t maskHeight = mask ? mask->height() : 0;
    for (std::int32_t i = 0; i < highlight.width(); ++i) {
        for (std::int32_t j = 0; j < highlight.height(); ++j) {
            const auto pixel = highlight.pixel(i, j);
            if (!pixel || *pixel >> 24 != 255 || windowsColourOf(*pixel) != key) {
                continue;
            }
            const std::uint32_t seeThrough = std::uint32_t(alpha) << 24 | (*pixel & 0xFFFFFF);
            highlight.setPixel(i, j, seeThrough);
            // A target near the left or top edge puts part of the frame before the mask.
            const std::int64_t x = std::int64_t(i) + position.x;
            const std::int64_t y = std::int64_t(j) + position.y;
            if (x >= 0 && y >= 0 && x < maskWidth && y < maskHeight) {
                mask->setPixel(std::int32_t(x), std::int32_t(y), seeThrough);
            }
        }
    }
}

const gfx::Bitmap* TOverlayComposition::compose(const TOverlayScene& scene,
                                                TOverlayPictures& pictures, TButtonList& buttons,
                                                const TButtonFilter& shown) {
    // The canvas is kept while the window keeps its size; the mask layer covers all of it.
    if (!Canvas || Canvas->width() != scene.CanvasWidth || Canvas->height() != scene.CanvasHeight) {
        Canvas = gfx::Bitmap::create(scene.CanvasWidth, scene.CanvasHeight);
    }
    if (!Canvas) {
        return nullptr;
    }
    std::unique_ptr<gfx::Bitmap> highlight;
    if (hasTarget(scene)) {
        highlight = copyOf(pictures.HighLight.Image());
    }
    Mask.paint(*Canvas, scene, pictures.Mask, highlight.get());
    auto surface = gfx::Surface::onBitmap(*Canvas);
    if (!surface) {
        return Canvas.get();
    }
    surface->setAntiAlias(true);
    const platform::Box& frame = scene.FrameRect;
    drawHighLight(*surface, scene, highlight.get());
    if (const auto* box = pictures.MessageBox.Image()) {
        surface->drawImageAt(*box, clamped32(std::int64_t{frame.x} + scene.MessageBoxPos.x),
                             clamped32(std::int64_t{frame.y} + scene.MessageBoxPos.y));
    }
    drawPointer(*surface, scene, pictures.Pointer);
    drawTextLines(*surface, scene.Title, frame);
    drawTextLines(*surface, scene.Text, frame);
    drawTextLines(*surface, scene.Progress, frame);
    drawButtons(*surface, buttons, shown, frame, scene.Scale);
    return Canvas.get();
}

void TOverlayComposition::drawHighLight(gfx::Surface& surface, const TOverlayScene& scene,
                                        const gfx::Bitmap* highlight) const {
    if (!highlight || !scene.HighLightVisible) {
        return;
    }
    surface.drawImageAt(*highlight, clamped32(std::int64_t{scene.FrameRect.x} + scene.HolePos.x),
                        clamped32(std::int64_t{scene.FrameRect.y} + scene.HolePos.y));
    drawTextLines(surface, scene.Caption, scene.FrameRect);
}

void TOverlayComposition::drawPointer(gfx::Surface& surface, const TOverlayScene& scene,
                                      image::TGdipImage& pointer) const {
    if (!hasTarget(scene)) {
        return;
    }
    auto mirrored = copyOf(pointer.Image());
    if (!mirrored) {
        return;
    }
    if (scene.PointerMirrorX) {
        mirrored->rotateFlip(gfx::RotateFlip::FlipX);
    }
    if (scene.PointerMirrorY) {
        mirrored->rotateFlip(gfx::RotateFlip::FlipY);
    }
    surface.drawImageAt(*mirrored, clamped32(std::int64_t{scene.FrameRect.x} + scene.PointerPos.x),
                        clamped32(std::int64_t{scene.FrameRect.y} + scene.PointerPos.y));
}

}  // namespace guide::navigation
