// The dimmed frame every redraw starts from. Blending a full-screen mask costs far more than
// copying it, so the mask drawn into the frame at its opacity is kept until the mask, the frame
// or the opacity change; each redraw copies it and cuts the hole into a copy of the part of the
// mask under the highlight only. The pixels are those of punching the whole mask and drawing it.
#include <algorithm>
#include <cstring>

#include "navigation/overlay/composition.h"
#include "navigation/overlay/layout.h"

namespace guide::navigation {

namespace gfx = image::gfx;

namespace {

gfx::Box intersect(const gfx::Box& a, const gfx::Box& b) {
    const std::int64_t left = std::max(a.x, b.x);
    const std::int64_t top = std::max(a.y, b.y);
    const std::int64_t right = std::min(std::int64_t(a.x) + a.width, std::int64_t(b.x) + b.width);
    const std::int64_t bottom =
        std::min(std::int64_t(a.y) + a.height, std::int64_t(b.y) + b.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {std::int32_t(left), std::int32_t(top), std::int32_t(right - left),
            std::int32_t(bottom - top)};
}

// A copy of a part (inside the bitmap) of the bitmap.
std::unique_ptr<gfx::Bitmap> copyOfPart(const gfx::Bitmap& bitmap, const gfx::Box& part) {
    auto lock = bitmap.lockPixels();
    if (!lock) {
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(std::size_t(part.width) * std::size_t(part.height));
    for (std::int32_t y = 0; y < part.height; ++y) {
        std::copy_n(lock->row(part.y + y) + part.x, part.width,
                    pixels.begin() + std::ptrdiff_t(y) * part.width);
    }
    return gfx::Bitmap::fromPixels(part.width, part.height, pixels.data());
}

// Sets the pixels of the box (clipped to the bitmap) to transparent.
void clear(gfx::Bitmap& bitmap, const gfx::Box& box) {
    const gfx::Box part = intersect(box, {0, 0, bitmap.width(), bitmap.height()});
    auto edit = part.width > 0 ? bitmap.editPixels() : nullptr;
    for (std::int32_t y = 0; edit && y < part.height; ++y) {
        std::fill_n(edit->row(part.y + y) + part.x, part.width, 0u);
    }
}

bool copyPixels(const gfx::Bitmap& from, gfx::Bitmap& to) {
    auto lock = from.lockPixels();
    auto edit = lock ? to.editPixels() : nullptr;
    if (!edit || from.width() != to.width() || from.height() != to.height()) {
        return false;
    }
    for (std::int32_t y = 0; y < to.height(); ++y) {
        std::memcpy(edit->row(y), lock->row(y), std::size_t(to.width()) * 4);
    }
    return true;
}

}  // namespace

void TMaskLayer::paint(gfx::Bitmap& canvas, const TOverlayScene& scene, image::TGdipImage& mask,
                       gfx::Bitmap* highlight) {
    const gfx::Bitmap* rendered = mask.Image();
    const platform::Box& frame = scene.FrameRect;
    if (!rendered || rendered->width() != frame.width || rendered->height() != frame.height) {
        paintWhole(canvas, scene, rendered, highlight);
        return;
    }
    const TKey key{canvas.width(), canvas.height(),    frame,
                   &mask,          mask.RenderCount(), scene.MaskAlpha};
    if (!Dimmed || !(key == Key)) {
        Dimmed = gfx::Bitmap::create(canvas.width(), canvas.height());
        auto surface = Dimmed ? gfx::Surface::onBitmap(*Dimmed) : nullptr;
        if (!surface) {
            paintWhole(canvas, scene, rendered, highlight);
            return;
        }
        surface->drawImage(*rendered, {frame.x, frame.y, frame.width, frame.height},
                           {0, 0, frame.width, frame.height}, scene.MaskAlpha);
        Key = key;
    }
    if (!copyPixels(*Dimmed, canvas) || !highlight) {
        return;
    }
    const gfx::Box under =
        intersect({scene.HolePos.x, scene.HolePos.y, highlight->width(), highlight->height()},
                  {0, 0, frame.width, frame.height});
    auto part = under.width > 0 ? copyOfPart(*rendered, under) : nullptr;
    punchHole(*highlight, part.get(), {scene.HolePos.x - under.x, scene.HolePos.y - under.y},
              scene.HoleAlpha, scene.KeyColor);
    if (part) {
        const gfx::Box at{clamped32(std::int64_t{frame.x} + under.x),
                          clamped32(std::int64_t{frame.y} + under.y), under.width, under.height};
        clear(canvas, at);
        if (auto surface = gfx::Surface::onBitmap(canvas)) {
            surface->drawImage(*part, at, {0, 0, under.width, under.height}, scene.MaskAlpha);
        }
    }
}

void TMaskLayer::paintWhole(gfx::Bitmap& canvas, const TOverlayScene& scene,
                            const gfx::Bitmap* rendered, gfx::Bitmap* highlight) {
    clear(canvas, {0, 0, canvas.width(), canvas.height()});
    auto copy = rendered ? rendered->clone() : nullptr;
    if (highlight) {
        punchHole(*highlight, copy.get(), scene.HolePos, scene.HoleAlpha, scene.KeyColor);
    }
    auto surface = copy ? gfx::Surface::onBitmap(canvas) : nullptr;
    if (surface) {
        const platform::Box& frame = scene.FrameRect;
        // Outside the frame the canvas stays fully transparent.
        surface->drawImage(*copy, {frame.x, frame.y, frame.width, frame.height},
                           {0, 0, copy->width(), copy->height()}, scene.MaskAlpha);
    }
}

}  // namespace guide::navigation
