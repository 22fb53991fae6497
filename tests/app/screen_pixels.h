// The composed screen as a user sees it, read back by a test: one pixel or the whole screen,
// whether the overlay dims a pixel, and the user's mouse.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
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

inline POINT centreOf(const platform::Box& r) {
    return POINT{r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace guide::app::test
