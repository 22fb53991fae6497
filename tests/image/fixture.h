// Pictures for the tests, drawn as rows of named colours: the fixture is the picture.
//   '.' clear, '#' solid black, '+' half-transparent black (a partial marker),
//   'r', 'g', 'b', 'w', 'y' opaque red, green, blue, white, yellow, 'h' half-transparent red.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "image/gdipimage.h"
#include "image/gfx.h"

namespace guide::image::test {

inline std::uint32_t colourOf(char c) {
    switch (c) {
        case '#':
            return 0xFF000000;
        case '+':
            return 0x80000000;
        case 'r':
            return 0xFFFF0000;
        case 'g':
            return 0xFF00FF00;
        case 'b':
            return 0xFF0000FF;
        case 'w':
            return 0xFFFFFFFF;
        case 'y':
            return 0xFFFFFF00;
        case 'h':
            return 0x80FF0000;
        default:
            return 0x00000000;
    }
}

inline std::unique_ptr<gfx::Bitmap> bitmapOf(const std::vector<std::string>& rows) {
    const auto w = std::int32_t(rows.at(0).size());
    const auto h = std::int32_t(rows.size());
    std::vector<std::uint32_t> pixels;
    for (const auto& row : rows) {
        for (char c : row) {
            pixels.push_back(colourOf(c));
        }
    }
    return gfx::Bitmap::fromPixels(w, h, pixels.data());
}

// The picture encoded in the format (PNG by default).
inline std::string fileOf(const std::vector<std::string>& rows,
                          gfx::RawFormat format = gfx::RawFormat::Png) {
    auto bitmap = bitmapOf(rows);
    auto bytes = bitmap ? bitmap->encode(format) : std::nullopt;
    return bytes ? *bytes : std::string();
}

inline void loadRows(TGdipImage& picture, const std::vector<std::string>& rows,
                     gfx::RawFormat format = gfx::RawFormat::Png) {
    std::istringstream stream(fileOf(rows, format));
    ASSERT_TRUE(picture.LoadFromStream(stream));
}

// A picture of the given size filled with one colour of the table.
inline std::vector<std::string> filled(int width, int height, char c) {
    return std::vector<std::string>(std::size_t(height), std::string(std::size_t(width), c));
}

// The pixels of a bitmap as rows of colour names ('?' for anything else).
inline std::vector<std::string> rowsOf(const gfx::Bitmap& bitmap) {
    const std::string names = ".#+rgbwyh";
    std::vector<std::string> rows;
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            auto p = bitmap.pixel(x, y);
            char name = '?';
            for (char c : names) {
                if (p && colourOf(c) == *p) {
                    name = c;
                }
            }
            row += name;
        }
        rows.push_back(row);
    }
    return rows;
}

// 12 × 12 nine-patch: stretch markers at columns 5-6 and rows 5-6, content markers at columns and
// rows 3-8, an inner area of coloured stripes.
inline std::vector<std::string> twelveByTwelve() {
    const std::string inner = "rgbwyrgbwy";
    std::vector<std::string> rows{".....##....."};
    for (int y = 1; y <= 10; ++y) {
        std::string row = inner.substr(std::size_t(y % 5)) + inner.substr(0, std::size_t(y % 5));
        char left = (y == 5 || y == 6) ? '#' : '.';
        char right = (y >= 3 && y <= 8) ? '#' : '.';
        rows.push_back(left + row + right);
    }
    rows.push_back("...######...");
    return rows;
}

// Wine differs from Windows in a few drawing details the tests name where they meet them.
inline bool underWine() {
#ifdef _WIN32
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// The largest difference of one channel (alpha, red, green or blue) between two pixels.
inline int channelDistance(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        worst = std::max(worst, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
    return worst;
}

// How many rows of the bitmap are wholly of the colour.
inline int rowsOfColour(const gfx::Bitmap& bitmap, char colour) {
    int count = 0;
    for (const std::string& row : rowsOf(bitmap)) {
        count += row == std::string(row.size(), colour) ? 1 : 0;
    }
    return count;
}

inline std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + name;
}

}  // namespace guide::image::test
