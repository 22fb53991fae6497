// The region that lets clicks through the transparent pixels of the overlay where the window
// manager does not: every pixel above alpha 0, rows with the same runs merged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/opaque_region.h"

namespace guide::platform {
namespace {

// '.' is alpha 0, '1' alpha 1, '#' opaque.
std::vector<std::uint32_t> pixelsOf(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> pixels;
    for (const auto& row : rows) {
        for (char c : row) {
            pixels.push_back(c == '#' ? 0xFF000000u : c == '1' ? 0x01FFFFFFu : 0x00FFFFFFu);
        }
    }
    return pixels;
}

std::vector<Rect> rectsOf(const std::vector<std::string>& rows) {
    const auto pixels = pixelsOf(rows);
    const ArgbPixels picture{std::int32_t(rows.front().size()), std::int32_t(rows.size()),
                             pixels.data(), std::ptrdiff_t(rows.front().size() * 4)};
    return opaqueRects(picture);
}

TEST(OpaqueRegion, CoversEveryPixelAboveAlphaZeroAndMergesEqualRows) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<Rect> rects;
    };
    const Case cases[] = {
        {{"....", "...."}, {}},
        {{"####", "####"}, {{0, 0, 4, 2}}},
        // A frame with a hole: one band above, two runs beside the hole, one band below.
        {{"#####", "#..1#", "#...#", "#####"},
         {{0, 0, 5, 1}, {0, 1, 1, 2}, {3, 1, 5, 2}, {0, 2, 1, 3}, {4, 2, 5, 3}, {0, 3, 5, 4}}},
        {{"##..", "##..", "..##"}, {{0, 0, 2, 2}, {2, 2, 4, 3}}},
        {{"1..1"}, {{0, 0, 1, 1}, {3, 0, 4, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rectsOf(c.rows), c.rects) << c.rows.front();
    }
}

}  // namespace
}  // namespace guide::platform
