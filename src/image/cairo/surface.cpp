// Drawing onto bitmaps of straight pixels. Cairo draws into premultiplied scratch surfaces that
// cover only what a call touches; the result is blended onto the bitmap with straight-alpha
// source-over, so pixels outside a drawing keep their exact values. An unscaled, untransformed
// picture is blended directly, which keeps natural-size copies exact.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "image/cairo/handles.h"
#include "image/cairo/internal.h"
#include "platform/codepage.h"

namespace guide::image::gfx {
namespace cairo {
namespace {

std::uint32_t premultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) {
        return p;
    }
    auto c = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | c(p >> 16 & 0xFF) << 16 | c(p >> 8 & 0xFF) << 8 | c(p & 0xFF);
}

std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) {
        return a ? p : 0;
    }
    auto c = [a](std::uint32_t v) { return std::min<std::uint32_t>(255, (v * 255 + a / 2) / a); };
    return a << 24 | c(p >> 16 & 0xFF) << 16 | c(p >> 8 & 0xFF) << 8 | c(p & 0xFF);
}

// Straight-alpha source-over; exact when either side is opaque or the destination is clear.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    std::uint32_t sa = src >> 24;
    std::uint32_t da = dst >> 24;
    if (sa == 0) {
        return dst;
    }
    if (sa == 255 || da == 0) {
        return src;
    }
    std::uint32_t dw = da * (255 - sa);
    std::uint32_t total = sa * 255 + dw;
    auto mix = [&](int shift) {
        std::uint32_t s = src >> shift & 0xFF;
        std::uint32_t d = dst >> shift & 0xFF;
        return (s * sa * 255 + d * dw + total / 2) / total;
    };
    std::uint32_t a = (total + 127) / 255;
    return a << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
}

std::uint32_t withOpacity(std::uint32_t p, std::uint32_t opacity) {
    if (opacity == 255) {
        return p;
    }
    std::uint32_t a = ((p >> 24) * opacity + 127) / 255;
    return a << 24 | (p & 0xFFFFFF);
}

Box intersect(const Box& a, const Box& b) {
    std::int64_t left = std::max<std::int64_t>(a.x, b.x);
    std::int64_t top = std::max<std::int64_t>(a.y, b.y);
    std::int64_t right =
        std::min<std::int64_t>(std::int64_t(a.x) + a.width, std::int64_t(b.x) + b.width);
    std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t(a.y) + a.height, std::int64_t(b.y) + b.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {std::int32_t(left), std::int32_t(top), std::int32_t(right - left),
            std::int32_t(bottom - top)};
}

// A premultiplied Cairo copy of part of a bitmap.
SurfacePtr premultipliedCopy(const MemoryBitmap& image, const Box& part) {
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, part.width, part.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    auto* base = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (std::int32_t y = 0; y < part.height; ++y) {
        const std::uint32_t* in = image.row(part.y + y) + part.x;
        auto* out = reinterpret_cast<std::uint32_t*>(base + std::size_t(y) * stride);
        for (std::int32_t x = 0; x < part.width; ++x) {
            out[x] = premultiply(in[x]);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

class BitmapSurface final : public Surface {
  public:
    explicit BitmapSurface(MemoryBitmap& target) : target_(target) {
        cairo_matrix_init_identity(&world_);
    }

    void setAntiAlias(bool on) override { antiAlias_ = on; }

    bool drawImage(const Bitmap& image, const Box& dest, const Box& source,
                   std::uint8_t opacity) override {
        if (source.width <= 0 || source.height <= 0 || dest.width == 0 || dest.height == 0) {
            return false;
        }
        const auto& memory = static_cast<const MemoryBitmap&>(image);
        if (identity() && dest.width == source.width && dest.height == source.height) {
            blendUnscaled(memory, dest, source, opacity);
            return true;
        }
        // Stretched bands of one colour (dimming layers, the highlight's hole, card middles)
        // need no resampling, and stay exact.
        std::uint32_t colour = 0;
        if (identity() && dest.width > 0 && dest.height > 0 && uniform(memory, source, colour)) {
            blendUniform(dest, withOpacity(colour, opacity));
            return true;
        }
        return drawScaled(memory, dest, source, opacity);
    }

    bool drawImageAt(const Bitmap& image, std::int32_t x, std::int32_t y) override {
        return drawImage(image, {x, y, image.width(), image.height()},
                         {0, 0, image.width(), image.height()}, 255);
    }

    bool fillText(std::string_view text, const std::string& family, float emSize, float x, float y,
                  std::uint32_t argb) override;

    void rotateAbout(float cx, float cy, float degrees) override {
        cairo_matrix_init_translate(&world_, cx, cy);
        cairo_matrix_rotate(&world_, degrees * M_PI / 180.0);
        cairo_matrix_translate(&world_, -cx, -cy);
    }

    void resetTransform() override { cairo_matrix_init_identity(&world_); }

  private:
    bool identity() const {
        return world_.xx == 1 && world_.yy == 1 && world_.xy == 0 && world_.yx == 0 &&
               world_.x0 == std::floor(world_.x0) && world_.y0 == std::floor(world_.y0);
    }

    Box targetBounds() const { return {0, 0, target_.width(), target_.height()}; }

    void blendUnscaled(const MemoryBitmap& image, const Box& dest, const Box& source,
                       std::uint32_t opacity) {
        std::int32_t dx = dest.x + std::int32_t(world_.x0) - source.x;
        std::int32_t dy = dest.y + std::int32_t(world_.y0) - source.y;
        Box from = intersect(source, {0, 0, image.width(), image.height()});
        Box to = intersect({from.x + dx, from.y + dy, from.width, from.height}, targetBounds());
        for (std::int32_t y = 0; y < to.height; ++y) {
            const std::uint32_t* in = image.row(to.y - dy + y) + (to.x - dx);
            std::uint32_t* out = target_.row(to.y + y) + to.x;
            for (std::int32_t x = 0; x < to.width; ++x) {
                out[x] = over(out[x], withOpacity(in[x], opacity));
            }
        }
    }

    // Whether every pixel of the source rectangle (inside the bitmap) has the same value.
    static bool uniform(const MemoryBitmap& image, const Box& source, std::uint32_t& colour) {
        Box part = intersect(source, {0, 0, image.width(), image.height()});
        if (part.width != source.width || part.height != source.height) {
            return false;
        }
        colour = image.row(part.y)[part.x];
        for (std::int32_t y = 0; y < part.height; ++y) {
            const std::uint32_t* in = image.row(part.y + y) + part.x;
            for (std::int32_t x = 0; x < part.width; ++x) {
                if (in[x] != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    void blendUniform(const Box& dest, std::uint32_t colour) {
        Box to = intersect({dest.x + std::int32_t(world_.x0), dest.y + std::int32_t(world_.y0),
                            dest.width, dest.height},
                           targetBounds());
        if (colour >> 24 == 0) {
            return;
        }
        const bool opaque = colour >> 24 == 255;
        for (std::int32_t y = 0; y < to.height; ++y) {
            std::uint32_t* out = target_.row(to.y + y) + to.x;
            if (opaque) {
                std::fill(out, out + to.width, colour);
                continue;
            }
            for (std::int32_t x = 0; x < to.width; ++x) {
                out[x] = out[x] == 0 ? colour : over(out[x], colour);
            }
        }
    }

    // The device box a user-space rectangle covers under the world transform, on the target.
    Box deviceBox(double x, double y, double w, double h) const {
        double xs[4] = {x, x + w, x, x + w};
        double ys[4] = {y, y, y + h, y + h};
        double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
        for (int i = 0; i < 4; ++i) {
            cairo_matrix_transform_point(&world_, &xs[i], &ys[i]);
            minX = std::min(minX, xs[i]);
            maxX = std::max(maxX, xs[i]);
            minY = std::min(minY, ys[i]);
            maxY = std::max(maxY, ys[i]);
        }
        Box bounds = targetBounds();
        minX = std::clamp(std::floor(minX), -1.0, double(bounds.width));
        minY = std::clamp(std::floor(minY), -1.0, double(bounds.height));
        maxX = std::clamp(std::ceil(maxX), -1.0, double(bounds.width));
        maxY = std::clamp(std::ceil(maxY), -1.0, double(bounds.height));
        return intersect({std::int32_t(minX), std::int32_t(minY), std::int32_t(maxX - minX),
                          std::int32_t(maxY - minY)},
                         bounds);
    }

    // A scratch context over the box, with the world transform in place.
    ContextPtr scratch(const Box& box, SurfacePtr& surface) const {
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            return nullptr;
        }
        ContextPtr cr(cairo_create(surface.get()));
        cairo_translate(cr.get(), -box.x, -box.y);
        cairo_transform(cr.get(), &world_);
        cairo_set_antialias(cr.get(), antiAlias_ ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
        return cr;
    }

    void blendScratch(cairo_surface_t* surface, const Box& box) {
        cairo_surface_flush(surface);
        const auto* base = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (std::int32_t y = 0; y < box.height; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(base + std::size_t(y) * stride);
            std::uint32_t* out = target_.row(box.y + y) + box.x;
            for (std::int32_t x = 0; x < box.width; ++x) {
                if (in[x] != 0) {
                    out[x] = over(out[x], unpremultiply(in[x]));
                }
            }
        }
    }

    bool drawScaled(const MemoryBitmap& image, const Box& dest, const Box& source,
                    std::uint8_t opacity) {
        Box part = intersect(source, {0, 0, image.width(), image.height()});
        if (part.width == 0) {
            return true;
        }
        double sx = double(dest.width) / source.width;
        double sy = double(dest.height) / source.height;
        // The drawn part of the destination, in user space (a negative size mirrors).
        double ux = dest.x + (part.x - source.x) * sx;
        double uy = dest.y + (part.y - source.y) * sy;
        Box box = deviceBox(std::min(ux, ux + part.width * sx), std::min(uy, uy + part.height * sy),
                            std::abs(part.width * sx), std::abs(part.height * sy));
        if (box.width == 0) {
            return true;
        }
        SurfacePtr pixels = premultipliedCopy(image, part);
        SurfacePtr surface;
        ContextPtr cr = pixels ? scratch(box, surface) : nullptr;
        if (!cr) {
            return false;
        }
        cairo_translate(cr.get(), ux, uy);
        cairo_scale(cr.get(), sx, sy);
        cairo_set_source_surface(cr.get(), pixels.get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_rectangle(cr.get(), 0, 0, part.width, part.height);
        cairo_clip(cr.get());
        cairo_paint_with_alpha(cr.get(), opacity / 255.0);
        cr.reset();
        blendScratch(surface.get(), box);
        return true;
    }

    MemoryBitmap& target_;
    cairo_matrix_t world_;
    bool antiAlias_ = true;
};

// A layout for one line of text in the family at emSize pixels, with unhinted outlines.
LayoutPtr textLayout(cairo_t* cr, const std::string& utf8, const std::string& family,
                     float emSize) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options);
    cairo_font_options_destroy(options);
    FontPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), family.c_str());
    pango_font_description_set_absolute_size(font.get(), emSize * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), utf8.data(), int(utf8.size()));
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    return layout;
}

// The layout's ink with a pixel of anti-aliasing on every side.
Box inkAround(PangoLayout* layout) {
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    return {ink.x - 1, ink.y - 1, ink.width + 2, ink.height + 2};
}

bool BitmapSurface::fillText(std::string_view text, const std::string& family, float emSize,
                             float x, float y, std::uint32_t argb) {
    if (text.empty()) {
        return true;
    }
    if (!(emSize > 0)) {
        return false;
    }
    std::string utf8 = platform::codepage::fromInternal(text);
    std::string face = platform::codepage::fromInternal(family);
    SurfacePtr probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    ContextPtr measure(cairo_create(probe.get()));
    LayoutPtr layout = textLayout(measure.get(), utf8, face, emSize);
    const Box ink = inkAround(layout.get());
    Box box = deviceBox(x + ink.x, y + ink.y, ink.width, ink.height);
    if (box.width == 0) {
        return true;
    }
    SurfacePtr surface;
    ContextPtr cr = scratch(box, surface);
    if (!cr) {
        return false;
    }
    pango_cairo_update_layout(cr.get(), layout.get());
    cairo_move_to(cr.get(), x, y);
    pango_cairo_layout_path(cr.get(), layout.get());
    cairo_set_source_rgba(cr.get(), (argb >> 16 & 0xFF) / 255.0, (argb >> 8 & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    cairo_fill(cr.get());
    cr.reset();
    blendScratch(surface.get(), box);
    return true;
}

}  // namespace
}  // namespace cairo

Box textInkBox(std::string_view text, const std::string& family, float emSize) {
    if (text.empty() || !(emSize > 0)) {
        return {};
    }
    cairo::SurfacePtr probe(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
    cairo::ContextPtr measure(cairo_create(probe.get()));
    cairo::LayoutPtr layout =
        cairo::textLayout(measure.get(), platform::codepage::fromInternal(text),
                          platform::codepage::fromInternal(family), emSize);
    return cairo::inkAround(layout.get());
}

std::unique_ptr<Bitmap> resampled(const Bitmap& image, std::int32_t width, std::int32_t height) {
    const auto& source = static_cast<const cairo::MemoryBitmap&>(image);
    auto result = Bitmap::create(width, height);
    if (!result || image.width() <= 0 || image.height() <= 0) {
        return nullptr;
    }
    auto& out = static_cast<cairo::MemoryBitmap&>(*result);
    if (width == image.width() && height == image.height()) {
        for (std::int32_t y = 0; y < height; ++y) {
            std::copy_n(source.row(y), width, out.row(y));
        }
        return result;
    }
    cairo::SurfacePtr pixels =
        cairo::premultipliedCopy(source, {0, 0, image.width(), image.height()});
    cairo::SurfacePtr scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (!pixels || cairo_surface_status(scaled.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    {
        cairo::ContextPtr cr(cairo_create(scaled.get()));
        cairo_scale(cr.get(), double(width) / image.width(), double(height) / image.height());
        cairo_set_source_surface(cr.get(), pixels.get(), 0, 0);
        // Pad: the edge pixels go on beyond the picture; good: bilinear up, a box filter down.
        cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    cairo_surface_flush(scaled.get());
    const auto* base = cairo_image_surface_get_data(scaled.get());
    const int stride = cairo_image_surface_get_stride(scaled.get());
    for (std::int32_t y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(base + std::size_t(y) * stride);
        std::transform(in, in + width, out.row(y), cairo::unpremultiply);
    }
    return result;
}

std::unique_ptr<Surface> Surface::onBitmap(Bitmap& target) {
    return std::make_unique<cairo::BitmapSurface>(static_cast<cairo::MemoryBitmap&>(target));
}

std::unique_ptr<Surface> Surface::onDeviceContext(std::uintptr_t) {
    return nullptr;
}

}  // namespace guide::image::gfx

// Fontconfig and Pango keep process-wide caches that they never free; they are not our leaks.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GUIDE_IMAGE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(GUIDE_IMAGE_ASAN)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\n"
           "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libharfbuzz.so\n";
}
#endif
