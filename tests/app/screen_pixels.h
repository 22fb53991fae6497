// The composed screen as a user sees it, read back by a test: one pixel or the whole screen,
// whether the overlay dims a pixel, and the user's mouse.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "support/desktop_user.h"

namespace guide::app::test {

using guide::test::clickAt;
using guide::test::millisecondsUntil;
using platform::Box;

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
    int sum() const { return r + g + b; }
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// One pixel of the composed screen, as the compositor shows it.
inline Pixel pixelAt(POINT at) {
    const HDC screen = ::GetDC(nullptr);
    const COLORREF colour = ::GetPixel(screen, at.x, at.y);
    ::ReleaseDC(nullptr, screen);
    return Pixel{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// The whole screen at one moment.
class ScreenShot {
  public:
    ScreenShot()
        : width_(::GetSystemMetrics(SM_CXSCREEN)), height_(::GetSystemMetrics(SM_CYSCREEN)) {
        const HDC screen = ::GetDC(nullptr);
        const HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        const HBITMAP picture =
            ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = ::SelectObject(memory, picture);
        ::BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
        const auto* words = static_cast<const std::uint32_t*>(bits);
        if (words) {
            pixels_.assign(words, words + static_cast<std::size_t>(width_) * height_);
        }
        ::SelectObject(memory, old);
        ::DeleteObject(picture);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
    }
    Pixel at(POINT p) const {
        if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_ || pixels_.empty()) {
            return Pixel{};
        }
        const std::uint32_t v = pixels_[static_cast<std::size_t>(p.y) * width_ + p.x];
        return Pixel{static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                     static_cast<int>(v & 0xFF)};
    }

    // Writes the picture as a 32-bit top-down BMP file; false when it could not.
    bool saveBmp(const std::string& file) const {
        const std::size_t bytes = pixels_.size() * sizeof(std::uint32_t);
        BITMAPFILEHEADER header{};
        header.bfType = 0x4D42;  // "BM"
        header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
        header.bfSize = static_cast<DWORD>(header.bfOffBits + bytes);
        const BITMAPINFOHEADER info{
            sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(&info), sizeof info);
        out.write(reinterpret_cast<const char*>(pixels_.data()), std::streamsize(bytes));
        return bool(out);
    }

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

inline bool sameAs(const Pixel& seen, const Pixel& plain) {
    return std::abs(seen.r - plain.r) <= 16 && std::abs(seen.g - plain.g) <= 16 &&
           std::abs(seen.b - plain.b) <= 16;
}

// The overlay's mask darkens what lies under it.
inline bool dimmed(const Pixel& seen, const Pixel& plain) {
    return seen.sum() * 100 < plain.sum() * 85;
}

// A point of the desktop inside an icon's bounds but beside its picture and caption: the
// wallpaper, which the hole around the icon leaves as it is.
inline POINT besideThePicture(const platform::Box& icon) {
    return POINT{icon.x + 4, icon.y + 20};
}

// Far from the first icons, their pointers and message boxes, and above the helper's taskbar.
inline POINT farCorner() {
    return POINT{::GetSystemMetrics(SM_CXSCREEN) - 12, ::GetSystemMetrics(SM_CYSCREEN) / 2};
}

// What the shell drew in an area of the screen (an icon's picture and caption): the pixels that
// stand out from the wallpaper, which is what the area's left edge shows in each row (a shell
// keeps the edges of an icon's bounds clear).
inline std::vector<POINT> drawnIn(const ScreenShot& screen, const platform::Box& area) {
    std::vector<POINT> drawn;
    for (int y = std::max(area.y, 0); y < area.y + area.height; ++y) {
        const Pixel wallpaper = screen.at(POINT{std::max(area.x, 0), y});
        for (int x = std::max(area.x, 0); x < area.x + area.width; ++x) {
            const Pixel p = screen.at(POINT{x, y});
            if (std::abs(p.r - wallpaper.r) + std::abs(p.g - wallpaper.g) +
                    std::abs(p.b - wallpaper.b) >
                90) {
                drawn.push_back(POINT{x, y});
            }
        }
    }
    return drawn;
}

// What is wrong with a hole over an icon, empty when nothing is: the hole shows the icon whole
// (what the shell drew about it, out to half way to the next icon, is as it was before the guide
// came) and nothing of the next icon (all the shell drew of it is dimmed).
inline std::string holeShowsOnly(const platform::Box& icon, const platform::Box& next,
                                 const ScreenShot& unguided, const ScreenShot& guided) {
    const int gap = std::max({next.y - icon.y - icon.height, next.x - icon.x - icon.width, 2});
    const int half = gap / 2;
    const std::vector<POINT> target = drawnIn(
        unguided, {icon.x - half, icon.y - half, icon.width + 2 * half, icon.height + 2 * half});
    const std::vector<POINT> neighbour = drawnIn(unguided, next);
    // Too few drawn pixels to tell: the shell has not painted the icons.
    if (target.size() < 400 || neighbour.size() < 400) {
        return "the icons are not drawn";
    }
    const auto firstWhere = [&](const std::vector<POINT>& points, auto wrong) -> std::string {
        for (const POINT& p : points) {
            if (wrong(guided.at(p), unguided.at(p))) {
                std::ostringstream where;
                where << p.x << "," << p.y << " " << guided.at(p) << " over " << unguided.at(p);
                return where.str();
            }
        }
        return "";
    };
    std::ostringstream wrong;
    const std::string cut = firstWhere(target, [](Pixel a, Pixel b) { return !sameAs(a, b); });
    const std::string shown = firstWhere(neighbour, [](Pixel a, Pixel b) { return !dimmed(a, b); });
    if (!cut.empty()) {
        wrong << "the icon at " << icon << " is not shown whole: at " << cut;
    } else if (!shown.empty()) {
        wrong << "the hole shows part of the next icon at " << next << ": at " << shown;
    }
    return wrong.str();
}

inline POINT centreOf(const platform::Box& r) {
    return POINT{r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace guide::app::test
