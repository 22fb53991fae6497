#include "raster.h"

#include <algorithm>
#include <cmath>

#include "image/gfx.h"

namespace guide::tools {

Colour rgb(std::uint32_t hex, double alpha) {
    return {(hex >> 16 & 0xFF) / 255.0, (hex >> 8 & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

Distance roundedRect(double left, double top, double right, double bottom, double radius) {
    return [=](double x, double y) {
        double cx = (left + right) / 2, cy = (top + bottom) / 2;
        double hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
        double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - radius;
    };
}

Distance capsule(double x0, double y0, double x1, double y1, double radius) {
    return [=](double x, double y) {
        double dx = x1 - x0, dy = y1 - y0;
        double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - radius;
    };
}

Distance triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    return [=](double x, double y) {
        const double px[3] = {ax, bx, cx}, py[3] = {ay, by, cy};
        double best = 1e9;
        int sign = 0;
        for (int i = 0; i < 3; ++i) {
            int j = (i + 1) % 3;
            double ex = px[j] - px[i], ey = py[j] - py[i];
            double wx = x - px[i], wy = y - py[i];
            double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            best = std::min(best, std::hypot(wx - t * ex, wy - t * ey));
            sign += (ex * wy - ey * wx) > 0 ? 1 : -1;
        }
        bool inside = sign == 3 || sign == -3;
        return inside ? -best : best;
    };
}

Distance unite(Distance a, Distance b) {
    return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}

Distance ring(Distance shape, double width) {
    return [=](double x, double y) {
        double d = shape(x, y);
        return std::max(d, -d - width);
    };
}

Distance shifted(Distance shape, double dx, double dy) {
    return [=](double x, double y) { return shape(x - dx, y - dy); };
}

Canvas::Canvas(int width, int height, int density)
    : density_(density),
      width_((width - 1) * density + 1),
      height_((height - 1) * density + 1),
      pixels_(std::size_t(width_) * height_) {}

double Canvas::distance(const Distance& shape, int x, int y) const {
    return shape((x + 0.5) / density_, (y + 0.5) / density_) * density_;
}

void Canvas::blend(int x, int y, Colour c, double coverage) {
    double a = c.a * coverage;
    if (a <= 0) {
        return;
    }
    Colour& d = pixels_[std::size_t(y) * width_ + x];
    double out = a + d.a * (1 - a);
    auto mix = [&](double s, double t) { return (s * a + t * d.a * (1 - a)) / out; };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out};
}

void Canvas::fill(const Distance& shape, Colour colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            double coverage = std::clamp(0.5 - distance(shape, x, y), 0.0, 1.0);
            blend(x, y, colour, coverage);
        }
    }
}

void Canvas::fillGradient(const Distance& shape, Colour top, Colour bottom, double y0, double y1) {
    for (int y = 0; y < height_; ++y) {
        double t = std::clamp(((y + 0.5) / density_ - y0) / (y1 - y0), 0.0, 1.0);
        Colour c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                 top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < width_; ++x) {
            blend(x, y, c, std::clamp(0.5 - distance(shape, x, y), 0.0, 1.0));
        }
    }
}

void Canvas::shadow(const Distance& shape, Colour colour, double blur) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            double d = distance(shape, x, y);
            double t = 0.5 * std::erfc(d / (blur * density_ * 0.5));
            blend(x, y, colour, std::clamp(t, 0.0, 1.0));
        }
    }
}

void Canvas::set(const Distance& shape, std::uint32_t argb) {
    Colour c = rgb(argb & 0xFFFFFF, (argb >> 24) / 255.0);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (distance(shape, x, y) <= 0) {
                pixels_[std::size_t(y) * width_ + x] = c;
            }
        }
    }
}

std::uint32_t Canvas::at(int x, int y) const {
    const Colour& c = pixels_[std::size_t(y) * width_ + x];
    auto byte = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::uint32_t a = byte(c.a);
    return a == 0 ? 0 : a << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

std::string encodeNinePatch(const NinePatchPicture& picture) {
    const Canvas& inner = *picture.inner;
    const int w = inner.width() + 2, h = inner.height() + 2;
    std::vector<std::uint32_t> pixels(std::size_t(w) * h, 0);
    auto put = [&](int x, int y, std::uint32_t v) { pixels[std::size_t(y) * w + x] = v; };
    for (int y = 0; y < inner.height(); ++y) {
        for (int x = 0; x < inner.width(); ++x) {
            put(x + 1, y + 1, inner.at(x, y));
        }
    }
    const std::uint32_t marker = 0xFF000000;
    for (const Span& s : picture.stretchX) {
        for (int x = s.from; x < s.to; ++x) {
            put(x + 1, 0, marker);
        }
    }
    for (const Span& s : picture.stretchY) {
        for (int y = s.from; y < s.to; ++y) {
            put(0, y + 1, marker);
        }
    }
    for (int x = picture.contentX.from; x < picture.contentX.to; ++x) {
        put(x + 1, h - 1, marker);
    }
    for (int y = picture.contentY.from; y < picture.contentY.to; ++y) {
        put(w - 1, y + 1, marker);
    }
    auto bitmap = image::gfx::Bitmap::fromPixels(w, h, pixels.data());
    auto bytes = bitmap ? bitmap->encode(image::gfx::RawFormat::Png) : std::nullopt;
    return bytes ? *bytes : std::string();
}

}  // namespace guide::tools
