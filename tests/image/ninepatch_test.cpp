// The nine-patch analysis and render, with the worked examples of the format.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

#include "fixture.h"

namespace guide::image::test {
namespace {

using P = TNinePatchSize;

std::vector<std::string> twelve() {
    return twelveByTwelve();
}

// 30 × 62, three blocks of 20 rows (red, green, blue), stretch columns 10-19 and rows 8-11.
std::vector<std::string> strip() {
    std::vector<std::string> rows{std::string(10, '.') + std::string(10, '#') +
                                  std::string(10, '.')};
    for (int y = 1; y <= 60; ++y) {
        char colour = "rgb"[(y - 1) / 20];
        char left = (y >= 8 && y <= 11) ? '#' : '.';
        rows.push_back(left + std::string(28, colour) + '.');
    }
    rows.push_back(std::string(30, '.'));
    return rows;
}

TEST(NinePatch, TwelveAtNaturalSizeCopiesTheInnerArea) {
    TGdipImage picture;
    loadRows(picture, twelve());
    EXPECT_EQ(picture.GetWidth(), 9);
    EXPECT_EQ(picture.GetHeight(), 9);
    gfx::Bitmap* image = picture.Image();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(picture.NinePatchDraw());
    EXPECT_EQ(picture.SrcXParts(),
              (TNinePatchSizeArray{{1, 5, false}, {5, 7, true}, {7, 10, false}}));
    EXPECT_EQ(picture.SrcYParts(),
              (TNinePatchSizeArray{{1, 5, false}, {5, 7, true}, {7, 10, false}}));
    EXPECT_EQ(picture.FixedWidth(), 7);
    EXPECT_EQ(picture.FixedHeight(), 7);
    EXPECT_EQ(picture.GetContentRect(), (platform::Rect{3, 3, 9, 9}));
    std::vector<std::string> expected;
    for (int y = 1; y <= 9; ++y) {
        expected.push_back(twelve()[std::size_t(y)].substr(1, 9));
    }
    EXPECT_EQ(rowsOf(*image), expected);
}

TEST(NinePatch, TwelveStretchedToWidthTwenty) {
    TGdipImage picture;
    loadRows(picture, twelve());
    picture.SetWidth(20);
    gfx::Bitmap* image = picture.Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(picture.DstXParts(),
              (TNinePatchSizeArray{{1, 5, false}, {5, 18, true}, {18, 21, false}}));
    EXPECT_EQ(picture.GetContentRect(), (platform::Rect{3, 3, 20, 9}));
    EXPECT_EQ(image->width(), 20);
    EXPECT_EQ(image->height(), 9);
    // The fixed columns are copied as they are, on both sides of the stretched middle.
    auto rows = rowsOf(*image);
    for (int y = 0; y < 9; ++y) {
        const std::string source = twelve()[std::size_t(y + 1)];
        EXPECT_EQ(rows[std::size_t(y)].substr(0, 4), source.substr(1, 4)) << "row " << y;
        EXPECT_EQ(rows[std::size_t(y)].substr(17, 3), source.substr(7, 3)) << "row " << y;
    }
}

TEST(NinePatch, StripOfThreeBlocks) {
    TGdipImage picture;
    loadRows(picture, strip());
    picture.SetBlockCount(3);
    gfx::Bitmap* image = picture.Image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(picture.SrcYParts(),
              (TNinePatchSizeArray{{1, 8, false}, {8, 12, true}, {12, 60, false}}));
    EXPECT_EQ(picture.FixedHeight(), 16);
    EXPECT_EQ(picture.DstYParts(),
              (TNinePatchSizeArray{{1, 8, false}, {8, 11, true}, {11, 60, false}}));
    EXPECT_EQ(image->width(), 27);
    EXPECT_EQ(image->height(), 19);
    // Each block shows only its own colour: the fixed rows 0-6 exactly, the scaled rows within a
    // row (Wine's scaled drawing drops the first row of an enlarged piece).
    for (char colour : {'r', 'g', 'b'}) {
        SCOPED_TRACE(colour);
        gfx::Bitmap* block = picture.SelectBlock(colour == 'r' ? 1 : colour == 'g' ? 2 : 3);
        ASSERT_NE(block, nullptr);
        auto rows = rowsOf(*block);
        for (int y = 0; y < 7; ++y) {
            EXPECT_EQ(rows[std::size_t(y)], std::string(27, colour));
        }
        EXPECT_GE(rowsOfColour(*block, colour), 17);
        for (const auto& row : rows) {
            EXPECT_EQ(row.find_first_not_of(std::string(".") + colour), std::string::npos) << row;
        }
    }
    EXPECT_EQ(picture.CurrentBlock(), 3);
    // A block beyond the strip shows the last one, one before it the first.
    picture.SelectBlock(7);
    EXPECT_EQ(picture.CurrentBlock(), 3);
    for (std::int32_t before : {0, std::numeric_limits<std::int32_t>::min()}) {
        gfx::Bitmap* first = picture.SelectBlock(before);
        EXPECT_EQ(picture.CurrentBlock(), 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(rowsOf(*first)[0], std::string(27, 'r'));
    }
}

TEST(NinePatch, SetHeightWithBlocksCountsEveryBlock) {
    TGdipImage picture;
    loadRows(picture, strip());
    picture.SetBlockCount(3);
    picture.SetHeight(20);
    EXPECT_EQ(picture.DrawRect().height(), 61);
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.Image()->height(), 20);
}

TEST(NinePatch, PartialMarkersBelongToThePartAroundThem) {
    // Columns: 1-2 before any run are partial, 3 clear, 4 solid, 5 partial, 6 clear.
    std::vector<std::string> rows{".++..#+..", "#wwwwwww.", "#wwwwwww.", "........."};
    TGdipImage picture;
    loadRows(picture, rows);
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.SrcXParts(),
              (TNinePatchSizeArray{{3, 5, false}, {5, 7, true}, {7, 7, false}}));
    EXPECT_EQ(picture.FixedWidth(), 2);
}

TEST(NinePatch, MarkerRowAndColumnFurtherIn) {
    // The top row and left column are clear inside; row 1 and column 1 carry the markers.
    std::vector<std::string> rows{
        "........", "...##...", ".#wwwww.", ".wwwwww.", ".#wwwww.", "........",
    };
    TGdipImage picture;
    loadRows(picture, rows);
    ASSERT_NE(picture.Image(), nullptr);
    // Found at row 1 and column 1: the parts move right by 1 and down by 1.
    EXPECT_EQ(picture.SrcXParts(),
              (TNinePatchSizeArray{{2, 4, false}, {4, 6, true}, {6, 7, false}}));
    EXPECT_EQ(picture.SrcYParts(), (TNinePatchSizeArray{{2, 3, false}, {3, 5, true}}));
}

TEST(NinePatch, MissingMarkersLeaveTheAnalysisUndone) {
    TGdipImage picture;
    loadRows(picture, filled(6, 6, '.'));
    EXPECT_EQ(picture.Image(), nullptr);
    EXPECT_FALSE(picture.Prepared());
    // Stays undone and is tried again on the next reading.
    EXPECT_EQ(picture.Image(), nullptr);
    EXPECT_FALSE(picture.Prepared());
}

TEST(NinePatch, PlainPicturesAreShownWhole) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        gfx::RawFormat format;
    };
    const Case cases[] = {
        {"opaque corner", filled(10, 10, 'r'), gfx::RawFormat::Png},
        {"jpeg", filled(10, 10, 'w'), gfx::RawFormat::Jpeg},
        {"bmp", filled(10, 10, 'g'), gfx::RawFormat::Bmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGdipImage picture;
        loadRows(picture, c.rows, c.format);
        EXPECT_EQ(picture.GetWidth(), 7);
        gfx::Bitmap* image = picture.Image();
        EXPECT_FALSE(picture.NinePatchDraw());
        EXPECT_TRUE(picture.SrcXParts().empty());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width(), 7);
        EXPECT_EQ(picture.GetContentRect(), picture.DrawRect());
        // Found plain, the next picture of the graphic keeps its full border.
        loadRows(picture, c.rows, c.format);
        EXPECT_EQ(picture.GetWidth(), 9);
        EXPECT_EQ(picture.GetHeight(), 9);
    }
}

TEST(NinePatch, NarrowTargetKeepsFixedPartsAndCutsTheLast) {
    TGdipImage picture;
    loadRows(picture, twelve());
    picture.SetWidth(5);  // below FixedWidth 7
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.DstXParts(),
              (TNinePatchSizeArray{{1, 5, false}, {5, 7, true}, {7, 6, false}}));
    EXPECT_EQ(picture.Image()->width(), 5);
}

TEST(NinePatch, LowTargetGivesStretchRowsNoRows) {
    TGdipImage picture;
    loadRows(picture, twelve());
    picture.SetHeight(6);  // below FixedHeight 7
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.DstYParts(),
              (TNinePatchSizeArray{{1, 5, false}, {5, 5, true}, {5, 7, false}}));
    EXPECT_EQ(picture.Image()->height(), 6);
}

TEST(NinePatch, StretchEndingAtTheContentStartMovesBothEdges) {
    // Stretch columns 1-2, content from column 3 to 6.
    std::vector<std::string> rows{".##.....", "#wwwwww#", "#wwwwww#", "#wwwwww#", "...###.."};
    TGdipImage picture;
    loadRows(picture, rows);
    picture.SetWidth(picture.GetWidth() + 4);  // the stretch part grows by 4
    ASSERT_NE(picture.Image(), nullptr);
    EXPECT_EQ(picture.SrcXParts()[0], (P{1, 3, true}));
    // Both edges move by the growth less one.
    EXPECT_EQ(picture.GetContentRect().left, 3 + 4 - 1);
    EXPECT_EQ(picture.GetContentRect().right, 6 + 4 - 1);
}

TEST(NinePatch, UnguardedDivisionsGiveFiniteLayouts) {
    // ScaleY's divisor with blocks: SourceRect.Bottom / n equals FixedHeight. 8 × 12 with two
    // blocks of 5 rows: fixed rows 1-9 less one block plus one makes FixedHeight 5 = 10 / 2.
    std::vector<std::string> strip2{"..##...."};
    for (int y = 1; y <= 10; ++y) {
        strip2.push_back(std::string(y == 10 ? "#" : ".") + "wwwwww.");
    }
    strip2.push_back("........");
    TGdipImage blocks;
    loadRows(blocks, strip2);
    blocks.SetBlockCount(2);
    blocks.SetHeight(8);
    ASSERT_NE(blocks.Image(), nullptr);
    EXPECT_EQ(blocks.FixedHeight(), 5);
    for (const auto& part : blocks.DstYParts()) {
        EXPECT_LE(part.Start, part.Stop);
    }

    // q's divisor: the last row part has no source rows (a marker change on the last inner row),
    // with a target lower than the fixed rows.
    std::vector<std::string> rows{"..##..", "...ww#", ".wwww#", ".wwww#", "#wwww#", "......"};
    TGdipImage last;
    loadRows(last, rows);
    last.SetHeight(1);
    ASSERT_NE(last.Image(), nullptr);
    ASSERT_FALSE(last.SrcYParts().empty());
    EXPECT_EQ(last.SrcYParts().back().Start, last.SrcYParts().back().Stop);
    EXPECT_EQ(last.GetContentRect().bottom, 4);
}

// 22 × 5, one axis only: ten fixed red columns, one stretch column of green, eight fixed blue
// ones (the ninth is never drawn); every row stretches. The content runs from column 3 to 16.
std::vector<std::string> narrowBand() {
    const std::string inner = std::string(10, 'r') + "g" + std::string(9, 'b');
    const std::string row = "#" + inner + "#";
    return {std::string(11, '.') + "#" + std::string(10, '.'), row, row, row,
            "..." + std::string(14, '#') + "....."};
}

// How many pixels of the row, from its start or its end, are mostly of the channel's colour.
int runOf(const gfx::Bitmap& image, std::int32_t y, int shift, bool fromEnd) {
    int run = 0;
    for (std::int32_t i = 0; i < image.width(); ++i) {
        const std::int32_t x = fromEnd ? image.width() - 1 - i : i;
        if ((image.pixel(x, y).value_or(0) >> shift & 0xFF) < 128) {
            break;
        }
        ++run;
    }
    return run;
}

TEST(NinePatch, FixedPartsKeepTheirProportionsAtTheScale) {
    // At 1, as ever, the fixed parts keep their pixels and the band takes the rest.
    TGdipImage plain;
    loadRows(plain, narrowBand());
    plain.SetWidth(60);
    ASSERT_NE(plain.Image(), nullptr);
    EXPECT_EQ(runOf(*plain.Image(), 1, 16, false), 10);
    EXPECT_EQ(runOf(*plain.Image(), 1, 0, true), 8);
    // At 150 % they are half as wide again, wherever the picture is stretched to; only the
    // band takes what is left, and the picture keeps its height.
    for (const std::int32_t width : {40, 60, 61, 200}) {
        TGdipImage picture;
        loadRows(picture, narrowBand());
        picture.SetPartScale(1.5);
        picture.SetWidth(width);
        const gfx::Bitmap* image = picture.Image();
        ASSERT_NE(image, nullptr) << width;
        EXPECT_EQ(image->width(), width);
        EXPECT_EQ(image->height(), 2);
        for (std::int32_t y = 0; y < 2; ++y) {
            EXPECT_NEAR(runOf(*image, y, 16, false), 15, 1) << width;
            EXPECT_NEAR(runOf(*image, y, 0, true), 12, 1) << width;
        }
        // The content's edges keep their distance from the sides, at the scale.
        const platform::Rect content = picture.GetContentRect();
        EXPECT_NEAR(content.left - picture.DrawRect().left, 2 * 1.5, 1) << width;
        EXPECT_NEAR(picture.DrawRect().right - content.right, 3 * 1.5, 1) << width;
    }
}

TEST(NinePatch, AtItsOwnSizeTimesTheScaleThePictureIsResampledWhole) {
    struct Case {
        double scale;
        std::int32_t width, height;  // its own size (9 × 9) at the scale, rounded
    };
    for (const Case c : {Case{1.25, 11, 11}, Case{1.5, 14, 14}, Case{1.75, 16, 16},
                         Case{2.5, 23, 23}, Case{0.75, 7, 7}}) {
        TGdipImage picture;
        loadRows(picture, twelve());
        picture.SetPartScale(c.scale);
        picture.SetWidth(c.width);
        picture.SetHeight(c.height);
        const gfx::Bitmap* image = picture.Image();
        ASSERT_NE(image, nullptr) << c.scale;
        EXPECT_EQ(image->width(), c.width) << c.scale;
        EXPECT_EQ(image->height(), c.height) << c.scale;
        // The content rectangle (3, 3, 9, 9 at its own size, 2 to 8 in the image) grows with it.
        platform::Rect content = picture.GetContentRect();
        EXPECT_NEAR(content.left - 1, 2 * c.scale, 1) << c.scale;
        EXPECT_NEAR(content.top - 1, 2 * c.scale, 1) << c.scale;
        EXPECT_NEAR(content.right - 1, 8 * c.scale, 1) << c.scale;
        EXPECT_NEAR(content.bottom - 1, 8 * c.scale, 1) << c.scale;
        // Every pixel is opaque: the picture's edge never fades.
        for (std::int32_t x = 0; x < image->width(); ++x) {
            EXPECT_EQ(image->pixel(x, 0).value_or(0) >> 24, 255u) << c.scale << " " << x;
            EXPECT_EQ(image->pixel(x, image->height() - 1).value_or(0) >> 24, 255u) << c.scale;
        }
    }
}

TEST(NinePatch, PartScaleWithBlocksAndTinyPictures) {
    // Each block of a strip is resampled alone: no block bleeds into another.
    TGdipImage strip;
    loadRows(strip, test::strip());
    strip.SetBlockCount(3);
    strip.SetPartScale(2);
    strip.SetWidth(54);
    strip.SetHeight(40);
    for (std::int32_t block = 1; block <= 3; ++block) {
        const gfx::Bitmap* image = strip.SelectBlock(block);
        ASSERT_NE(image, nullptr) << block;
        EXPECT_EQ(image->width(), 54);
        EXPECT_EQ(image->height(), 40);
        EXPECT_EQ(rowsOf(*image), filled(54, 40, "rgb"[block - 1])) << block;
    }
    // A picture one pixel wide and two high, its column fixed, at 150 %: two pixels wide.
    TGdipImage tiny;
    loadRows(tiny, {"..#.", "#r..", "#r..", "#r..", "...."});
    ASSERT_EQ(tiny.GetWidth(), 1);
    tiny.SetPartScale(1.5);
    tiny.SetWidth(2);
    ASSERT_NE(tiny.Image(), nullptr);
    EXPECT_EQ(rowsOf(*tiny.Image()), filled(2, 2, 'r'));
    // A scale of nothing or less is no scale.
    tiny.SetPartScale(0);
    EXPECT_EQ(tiny.PartScale(), 1.5);
    tiny.SetPartScale(-2);
    EXPECT_EQ(tiny.PartScale(), 1.5);
}

TEST(NinePatch, ZeroOrAbsurdTargetsRenderNothing) {
    for (std::int32_t width : {0, -3, gfx::kMaxSide + 1}) {
        SCOPED_TRACE(width);
        TGdipImage picture;
        loadRows(picture, twelve());
        picture.SetWidth(width);
        EXPECT_EQ(picture.Image(), nullptr);
        EXPECT_TRUE(picture.GetEmpty());
        EXPECT_EQ(picture.GetContentRect(), picture.DrawRect());
    }
}

// Sizes a host may pass that overflow 32 bits on the way: the picture renders nothing rather
// than wrapping around.
TEST(NinePatch, OverflowingSizesRenderNothing) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::pair<const char*, std::function<void(TGdipImage&)>>> cases = {
        {"width over the range",
         [](TGdipImage& p) {
             p.SetDrawRect({kMin, 0, kMax, 10});
         }},
        {"height over the range",
         [](TGdipImage& p) {
             p.SetDrawRect({0, kMin, 10, kMax});
         }},
        {"at the end of the range",
         [](TGdipImage& p) {
             p.SetDrawRect({kMax - 5, 0, kMax, 10});
         }},
        {"at the start of the range",
         [](TGdipImage& p) {
             p.SetDrawRect({0, kMin, 10, kMin + 5});
         }},
        {"width added to the left edge",
         [](TGdipImage& p) {
             p.SetDrawRect({100, 0, 110, 10});
             p.SetWidth(kMax);
         }},
        {"height of every block",
         [](TGdipImage& p) {
             p.SetBlockCount(3);
             p.SetHeight(kMax / 2);
         }},
    };
    for (const auto& [name, resize] : cases) {
        SCOPED_TRACE(name);
        for (bool ninePatch : {true, false}) {
            TGdipImage picture;
            loadRows(picture, ninePatch ? twelve() : filled(12, 12, 'r'));
            resize(picture);
            EXPECT_EQ(picture.Image(), nullptr);
            EXPECT_TRUE(picture.GetEmpty());
            EXPECT_GE(picture.GetWidth(), 0);
            EXPECT_GE(picture.GetHeight(), 0);
        }
    }
}

}  // namespace
}  // namespace guide::image::test
