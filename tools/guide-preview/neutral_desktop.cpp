#include "neutral_desktop.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "navigation/guide/guide_elements.h"
#include "platform/codepage.h"
#include "platform/windows.h"

namespace guide::preview {

namespace gfx = image::gfx;

namespace {

struct TColour {
    double R = 0, G = 0, B = 0;  // 0..255
};

TColour colourOf(std::uint32_t rgb) {
    return TColour{double(rgb >> 16 & 0xFF), double(rgb >> 8 & 0xFF), double(rgb & 0xFF)};
}

TColour mix(const TColour& a, const TColour& b, double t) {
    return TColour{a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

std::uint32_t opaque(const TColour& c) {
    auto channel = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    return 0xFF000000u | channel(c.R) << 16 | channel(c.G) << 8 | channel(c.B);
}

// Blends a colour at the coverage over an opaque pixel.
void blendOver(std::uint32_t& pixel, const TColour& c, double coverage) {
    if (coverage <= 0) {
        return;
    }
    const TColour under = colourOf(pixel);
    pixel = opaque(mix(under, c, std::min(coverage, 1.0)));
}

// Distance from a point to the edge of a rounded rectangle; negative inside.
double roundedRectDistance(double x, double y, const gfx::Box& box, double radius) {
    const double cx = box.x + box.width / 2.0;
    const double cy = box.y + box.height / 2.0;
    const double qx = std::abs(x - cx) - box.width / 2.0 + radius;
    const double qy = std::abs(y - cy) - box.height / 2.0 + radius;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

// Fills a rounded rectangle with a vertical gradient; soft widens the edge into a shadow.
void fillRoundedRect(gfx::PixelEdit& pixels, const gfx::Box& box, double radius, TColour top,
                     TColour bottom, double alpha, double soft = 1.0) {
    const std::int32_t reach = std::int32_t(std::ceil(soft)) + 1;
    const std::int32_t x0 = std::max(0, box.x - reach);
    const std::int32_t y0 = std::max(0, box.y - reach);
    const std::int32_t x1 = std::min(pixels.width(), box.x + box.width + reach);
    const std::int32_t y1 = std::min(pixels.height(), box.y + box.height + reach);
    for (std::int32_t y = y0; y < y1; ++y) {
        std::uint32_t* row = pixels.row(y);
        const double t = std::clamp((y - box.y) / double(std::max(1, box.height)), 0.0, 1.0);
        const TColour colour = mix(top, bottom, t);
        for (std::int32_t x = x0; x < x1; ++x) {
            const double d = roundedRectDistance(x + 0.5, y + 0.5, box, radius);
            const double coverage = std::clamp(0.5 - d / soft, 0.0, 1.0);
            blendOver(row[x], colour, coverage * alpha);
        }
    }
}

// A diagonal gradient from a blue-grey sky to a deep slate, lit softly right of the middle.
void paintBackground(gfx::PixelEdit& pixels) {
    const TColour from = colourOf(0x5F86A6);
    const TColour to = colourOf(0x22374D);
    const TColour glow = colourOf(0xF2F6FA);
    const double w = pixels.width();
    const double h = pixels.height();
    const double glowRadius = 0.55 * std::max(w, h);
    for (std::int32_t y = 0; y < pixels.height(); ++y) {
        std::uint32_t* row = pixels.row(y);
        for (std::int32_t x = 0; x < pixels.width(); ++x) {
            const double t = std::clamp((x / w) * 0.35 + (y / h) * 0.65, 0.0, 1.0);
            const double d = std::hypot(x - 0.68 * w, y - 0.32 * h) / glowRadius;
            const double light = 0.16 * std::max(0.0, 1.0 - d * d);
            row[x] = opaque(mix(mix(from, to, t), glow, light));
        }
    }
}

void paintTaskbar(gfx::PixelEdit& pixels, const TDesktopMetrics& desktop) {
    const std::int32_t top = std::max(0, pixels.height() - desktop.TaskbarHeight);
    const TColour bar = colourOf(0x1B222B);
    const TColour edge = colourOf(0x5C6B7A);
    for (std::int32_t y = top; y < pixels.height(); ++y) {
        std::uint32_t* row = pixels.row(y);
        for (std::int32_t x = 0; x < pixels.width(); ++x) {
            blendOver(row[x], y == top ? edge : bar, y == top ? 0.6 : 0.9);
        }
    }
    // A start button and three pinned programs, plain shapes of no particular system.
    const std::int32_t mid = top + desktop.TaskbarHeight / 2;
    const auto at = [&](std::int32_t pixelsAt96) { return desktop.length(pixelsAt96); };
    fillRoundedRect(pixels, gfx::Box{at(12), mid - at(12), at(24), at(24)}, at(12),
                    colourOf(0x8FC3EA), colourOf(0x4F8FC4), 1.0);
    const std::uint32_t pinned[] = {0xE7B35A, 0x6CC08B, 0xB596E0};
    for (std::int32_t i = 0; i < 3; ++i) {
        fillRoundedRect(pixels, gfx::Box{at(56 + i * 40), mid - at(11), at(22), at(22)}, at(6),
                        colourOf(pinned[i]), mix(colourOf(pinned[i]), TColour{}, 0.25), 0.85);
    }
}

// The first character of a caption in the internal code page.
std::string firstCharacter(const std::string& caption) {
    if (caption.empty()) {
        return caption;
    }
    const auto cp = platform::codepage::internalCodePage();
    std::size_t length = 1;
    if (cp == platform::codepage::kUtf8) {
        while (length < caption.size() &&
               (static_cast<unsigned char>(caption[length]) & 0xC0) == 0x80) {
            ++length;
        }
    } else if (platform::codepage::isLeadByte(cp, static_cast<unsigned char>(caption[0]))) {
        length = std::min<std::size_t>(2, caption.size());
    }
    return caption.substr(0, length);
}

// Neighbouring icons get tiles of different colours.
std::uint32_t tileColour(std::size_t position) {
    static const std::uint32_t palette[] = {0x4A90D9, 0x3FA672, 0xD99A3A,
                                            0xD9685A, 0x8A6FD1, 0x2FA3A8};
    return palette[position % std::size(palette)];
}

void writeCentred(gfx::Surface& surface, platform::ITextMetrics& metrics, const std::string& text,
                  const platform::FontSpec& font, std::int32_t centreX, std::int32_t y,
                  std::uint32_t argb, bool shadow) {
    const float em = float(platform::pointsToPixels(font.size, font.dpi)) - 0.5f;
    const std::int32_t x = centreX - metrics.textWidth(font, text) / 2;
    if (shadow) {
        surface.fillText(text, font.name, em, float(x + 1), float(y + 1), 0xB0000000u);
    }
    surface.fillText(text, font.name, em, float(x), float(y), argb);
}

void paintIconTile(gfx::PixelEdit& pixels, const gfx::Box& tile, std::uint32_t rgb,
                   const TDesktopMetrics& desktop) {
    const auto at = [&](std::int32_t pixelsAt96) { return desktop.length(pixelsAt96); };
    const TColour colour = colourOf(rgb);
    fillRoundedRect(pixels, gfx::Box{tile.x + at(1), tile.y + at(3), tile.width, tile.height},
                    at(11), TColour{}, TColour{}, 0.35, at(3));
    fillRoundedRect(pixels, tile, at(11), mix(colour, colourOf(0xFFFFFF), 0.22),
                    mix(colour, TColour{}, 0.18), 1.0);
    fillRoundedRect(
        pixels,
        gfx::Box{tile.x + at(4), tile.y + at(3), tile.width - at(8), tile.height / 2 - at(4)},
        at(8), colourOf(0xFFFFFF), colourOf(0xFFFFFF), 0.12);
}

void paintIcons(gfx::Bitmap& picture, const std::vector<TIconPlacement>& icons,
                platform::ITextMetrics& metrics, const TDesktopMetrics& desktop) {
    const std::int32_t side = desktop.length(48);
    std::vector<gfx::Box> tiles;
    if (auto pixels = picture.editPixels()) {
        for (const TIconPlacement& icon : icons) {
            const gfx::Box tile{icon.Rect.x + (icon.Rect.width - side) / 2,
                                icon.Rect.y + desktop.length(4), side, side};
            paintIconTile(*pixels, tile, tileColour(tiles.size()), desktop);
            tiles.push_back(tile);
        }
    }
    auto surface = gfx::Surface::onBitmap(picture);
    if (!surface || tiles.size() != icons.size()) {
        return;
    }
    surface->setAntiAlias(true);
    const platform::FontSpec glyph{navigation::defaultFontName(), 18, desktop.Dpi};
    const platform::FontSpec caption{navigation::defaultFontName(), 9, desktop.Dpi};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        const TIconPlacement& icon = icons[i];
        const gfx::Box& tile = tiles[i];
        const std::string letter = firstCharacter(icon.Caption);
        writeCentred(*surface, metrics, letter, glyph, tile.x + tile.width / 2,
                     tile.y + (tile.height - metrics.textHeight(glyph, letter)) / 2, 0xFFFFFFFFu,
                     false);
        std::vector<std::string> lines = metrics.wrap(caption, icon.Rect.width, icon.Caption);
        lines.resize(std::min<std::size_t>(lines.size(), 2));
        std::int32_t y = tile.y + tile.height + desktop.length(5);
        for (const std::string& line : lines) {
            writeCentred(*surface, metrics, line, caption, icon.Rect.x + icon.Rect.width / 2, y,
                         0xFFFFFFFFu, true);
            y += metrics.textHeight(caption, line);
        }
    }
}

}  // namespace

TDesktopMetrics TDesktopMetrics::atDpi(std::int32_t dpi) {
    const auto at = [dpi](std::int32_t pixelsAt96) { return platform::atDpi(pixelsAt96, dpi); };
    return TDesktopMetrics{dpi,
                           at(kTaskbarHeight),
                           at(kIconCellWidth),
                           at(kIconCellHeight),
                           at(kIconRowStep),
                           at(kIconColumnStep),
                           at(kIconOrigin)};
}

std::int32_t TDesktopMetrics::length(std::int32_t pixelsAt96) const {
    return platform::atDpi(pixelsAt96, Dpi);
}

std::vector<TIconPlacement> layOutIcons(const std::vector<std::string>& captions,
                                        const std::vector<TIconPlacement>& placed,
                                        TScreenSize screen, const TDesktopMetrics& desktop) {
    std::vector<TIconPlacement> icons = placed;
    std::set<std::string> known;
    for (const TIconPlacement& icon : placed) {
        known.insert(icon.Caption);
    }
    const std::int32_t workHeight = std::max(0, screen.Height - desktop.TaskbarHeight);
    const std::int32_t perColumn = std::max(
        1, (workHeight - desktop.IconOrigin - desktop.IconCellHeight) / desktop.IconRowStep + 1);
    std::int32_t slot = 0;
    for (const std::string& caption : captions) {
        if (caption.empty() || !known.insert(caption).second) {
            continue;
        }
        const std::int32_t column = slot / perColumn;
        const std::int32_t row = slot % perColumn;
        icons.push_back(TIconPlacement{
            caption, platform::Box{desktop.IconOrigin + column * desktop.IconColumnStep,
                                   desktop.IconOrigin + row * desktop.IconRowStep,
                                   desktop.IconCellWidth, desktop.IconCellHeight}});
        ++slot;
    }
    return icons;
}

std::unique_ptr<gfx::Bitmap> drawNeutralDesktop(TScreenSize screen,
                                                const std::vector<TIconPlacement>& icons,
                                                platform::ITextMetrics& metrics,
                                                const TDesktopMetrics& desktop) {
    auto picture = gfx::Bitmap::create(screen.Width, screen.Height);
    if (!picture) {
        return nullptr;
    }
    if (auto pixels = picture->editPixels()) {
        paintBackground(*pixels);
        paintTaskbar(*pixels, desktop);
    }
    paintIcons(*picture, icons, metrics, desktop);
    return picture;
}

}  // namespace guide::preview
