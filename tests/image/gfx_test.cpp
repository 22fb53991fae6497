// The 2D layer, the same table on every backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "fixture.h"

namespace guide::image::test {
namespace {

TEST(Gfx, PixelsReadAndWriteExactly) {
    auto bitmap = gfx::Bitmap::create(3, 2);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixel(0, 0), 0u);
    for (std::uint32_t value : {0x01020304u, 0x80FF0000u, 0xFFFFFFFFu, 0x7F123456u}) {
        ASSERT_TRUE(bitmap->setPixel(2, 1, value));
        EXPECT_EQ(bitmap->pixel(2, 1), value);
    }
    EXPECT_FALSE(bitmap->setPixel(3, 0, 0));
    EXPECT_EQ(bitmap->pixel(-1, 0), std::nullopt);
    EXPECT_EQ(bitmap->pixelFormat(), gfx::PixelFormat::Argb32);
    auto lock = bitmap->lockPixels();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->at(2, 1), 0x7F123456u);
}

TEST(Gfx, RefusedSizes) {
    EXPECT_EQ(gfx::Bitmap::create(0, 5), nullptr);
    EXPECT_EQ(gfx::Bitmap::create(5, -1), nullptr);
    EXPECT_EQ(gfx::Bitmap::create(gfx::kMaxSide + 1, 1), nullptr);
    EXPECT_EQ(gfx::Bitmap::create(gfx::kMaxSide, gfx::kMaxSide), nullptr);
}

TEST(Gfx, CloneKeepsRawFormatAndPixels) {
    std::istringstream stream(fileOf(twelveByTwelve()));
    TGdipImage loaded;
    ASSERT_TRUE(loaded.LoadFromStream(stream));
    auto copy = loaded.OriginImage()->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rawFormat(), gfx::RawFormat::Png);
    EXPECT_EQ(rowsOf(*copy), twelveByTwelve());
}

TEST(Gfx, RotateFlipMirrors) {
    auto bitmap = bitmapOf({"rg.", "by#"});
    ASSERT_TRUE(bitmap->rotateFlip(gfx::RotateFlip::FlipX));
    EXPECT_EQ(rowsOf(*bitmap), (std::vector<std::string>{".gr", "#yb"}));
    ASSERT_TRUE(bitmap->rotateFlip(gfx::RotateFlip::FlipY));
    EXPECT_EQ(rowsOf(*bitmap), (std::vector<std::string>{"#yb", ".gr"}));
}

TEST(Gfx, CodecsRoundTrip) {
    const std::vector<std::string> sharp{"rgbw", "y#.h", "wwbb"};
    // JPEG smears colour edges: a plain area says whether the colours survive.
    const std::vector<std::string> plain = filled(16, 16, 'r');
    struct Case {
        gfx::RawFormat format;
        const char* mime;
        bool keepsAlpha;  // else only opaque pixels are compared (GDI+ drops BMP alpha)
        int tolerance;
        const std::vector<std::string>& rows;
    };
    const Case cases[] = {
        {gfx::RawFormat::Png, "image/png", true, 0, sharp},
        {gfx::RawFormat::Bmp, "image/bmp", false, 0, sharp},
        {gfx::RawFormat::Tiff, "image/tiff", true, 0, sharp},
        {gfx::RawFormat::Jpeg, "image/jpeg", false, 8, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mime);
        EXPECT_TRUE(gfx::hasEncoder(c.mime));
        EXPECT_EQ(gfx::mimeType(c.format), c.mime);
        std::string bytes = fileOf(c.rows, c.format);
        ASSERT_FALSE(bytes.empty());
        auto decoded = gfx::Bitmap::decodeMemory(bytes.data(), bytes.size());
        ASSERT_NE(decoded.bitmap, nullptr) << decoded.error;
        EXPECT_EQ(decoded.bitmap->rawFormat(), c.format);
        auto original = bitmapOf(c.rows);
        for (int y = 0; y < original->height(); ++y) {
            for (int x = 0; x < original->width(); ++x) {
                std::uint32_t want = *original->pixel(x, y);
                std::uint32_t got = *decoded.bitmap->pixel(x, y);
                if (!c.keepsAlpha && want >> 24 != 0xFF) {
                    continue;
                }
                EXPECT_LE(channelDistance(want, got), c.tolerance) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(gfx::hasEncoder(""));
    EXPECT_FALSE(gfx::hasEncoder("image/x-icon-of-nobody"));
}

TEST(Gfx, DrawsWithOpacity) {
    auto source = gfx::Bitmap::fromPixels(1, 1, std::vector<std::uint32_t>{0x80FF0000}.data());
    auto target = gfx::Bitmap::create(4, 4);
    auto surface = gfx::Surface::onBitmap(*target);
    ASSERT_TRUE(surface->drawImage(*source, {1, 1, 1, 1}, {0, 0, 1, 1}, 128));
    EXPECT_EQ(target->pixel(1, 1), 0x40FF0000u);
    EXPECT_EQ(target->pixel(0, 0), 0u);
    // Source-over onto an opaque pixel.
    target->setPixel(2, 2, 0xFF0000FF);
    surface->drawImageAt(*source, 2, 2);
    std::uint32_t blended = *target->pixel(2, 2);
    EXPECT_EQ(blended >> 24, 0xFFu);
    EXPECT_LE(channelDistance(blended, 0xFF80007F), 2);
}

TEST(Gfx, ScaledDrawingStaysWithinItsRectangle) {
    auto source = bitmapOf({"rrgg", "rrgg", "bbyy", "bbyy"});
    auto target = gfx::Bitmap::create(20, 20);
    auto surface = gfx::Surface::onBitmap(*target);
    ASSERT_TRUE(surface->drawImage(*source, {2, 2, 8, 8}, {0, 0, 4, 4}));
    EXPECT_EQ(target->pixel(1, 1), 0u);
    EXPECT_EQ(target->pixel(10, 10), 0u);
    // Well inside each quarter the colour is the source's.
    EXPECT_LE(channelDistance(*target->pixel(3, 3), colourOf('r')), 8);
    EXPECT_LE(channelDistance(*target->pixel(8, 3), colourOf('g')), 8);
    EXPECT_LE(channelDistance(*target->pixel(3, 8), colourOf('b')), 8);
    EXPECT_LE(channelDistance(*target->pixel(8, 8), colourOf('y')), 8);
}

// A piece of a strip drawn larger or smaller shows its own colours to its edges, never a row of
// the block beside it nor the transparency around it.
TEST(Gfx, ScaledPieceShowsOnlyItsOwnPixels) {
    std::vector<std::string> rows(21, "bbbbbb");
    for (int i = 0; i < 8; ++i) {
        rows.push_back(i % 2 ? "yyyyyy" : "gggggg");
    }
    rows.resize(34, "      ");
    auto source = bitmapOf(rows);
    // The last rows of a button's block, one row taller on the screen, and pieces grown and shrunk.
    const gfx::Box piece{1, 21, 4, 8};
    for (const gfx::Box dest : {gfx::Box{0, 20, 4, 9}, gfx::Box{0, 0, 4, 5}, gfx::Box{3, 5, 4, 17},
                                gfx::Box{2, 9, 9, 8}, gfx::Box{7, 21, 3, 7}}) {
        auto target = gfx::Bitmap::create(16, 40);
        auto surface = gfx::Surface::onBitmap(*target);
        ASSERT_TRUE(surface->drawImage(*source, dest, piece));
        for (int y = dest.y; y < dest.y + dest.height; ++y) {
            for (int x = dest.x; x < dest.x + dest.width; ++x) {
                // Green and yellow rows blend into opaque green-yellow, never blue or clear.
                const std::uint32_t p = *target->pixel(x, y);
                EXPECT_TRUE(p >> 24 >= 0xF0 && (p >> 8 & 0xFF) >= 0xF0 && (p & 0xFF) <= 0x10)
                    << std::hex << p << std::dec << " in " << dest.width << " x " << dest.height
                    << " at " << x << "," << y;
            }
        }
    }
}

// Channels of a pixel that the resampler may round differently on each backend.
int red(std::uint32_t argb) {
    return int(argb >> 16 & 0xFF);
}
int alpha(std::uint32_t argb) {
    return int(argb >> 24);
}

TEST(Gfx, ResampledGrowsSmoothlyAndKeepsItsEdges) {
    // Red on the left, blue on the right, three times as large.
    auto picture = bitmapOf({"rrbb", "rrbb"});
    auto grown = gfx::resampled(*picture, 12, 6);
    ASSERT_NE(grown, nullptr);
    ASSERT_EQ(grown->width(), 12);
    ASSERT_EQ(grown->height(), 6);
    for (std::int32_t y = 0; y < 6; ++y) {
        // The outer columns keep their colours whole: the edge never fades into transparency.
        EXPECT_EQ(grown->pixel(0, y), 0xFFFF0000u) << y;
        EXPECT_EQ(grown->pixel(11, y), 0xFF0000FFu) << y;
        int lastRed = 256;
        for (std::int32_t x = 0; x < 12; ++x) {
            const std::uint32_t p = grown->pixel(x, y).value_or(0);
            EXPECT_EQ(alpha(p), 255) << x << "," << y;
            // Red gives way to blue from left to right, without a step back.
            EXPECT_LE(red(p), lastRed) << x << "," << y;
            lastRed = red(p);
        }
        // A smooth blend where the colours meet, not a hard cut: pixels of both colours mixed,
        // about the middle (Wine's GDI+ samples up to half a source pixel early).
        int blended = 0;
        for (std::int32_t x = 0; x < 12; ++x) {
            const int r = red(grown->pixel(x, y).value_or(0));
            if (r > 5 && r < 250) {
                ++blended;
                EXPECT_GE(x, 4) << y;
                EXPECT_LE(x, 7) << y;
            }
        }
        EXPECT_GE(blended, 2) << y;
    }
}

TEST(Gfx, ResampledBlendsColoursByTheirOpacity) {
    // Beside a clear pixel, opaque red fades in opacity only: its colour stays red.
    auto picture = bitmapOf({"r..", "r.."});
    auto grown = gfx::resampled(*picture, 6, 2);
    ASSERT_NE(grown, nullptr);
    bool faded = false;
    for (std::int32_t x = 0; x < 6; ++x) {
        const std::uint32_t p = grown->pixel(x, 0).value_or(0);
        if (alpha(p) > 8 && alpha(p) < 250) {
            faded = true;
            EXPECT_GE(red(p), 250) << x;
            EXPECT_LE(int(p >> 8 & 0xFF), 5) << x;
            EXPECT_LE(int(p & 0xFF), 5) << x;
        }
    }
    EXPECT_TRUE(faded);
    EXPECT_EQ(grown->pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(alpha(grown->pixel(5, 1).value_or(0xFF000000)), 0);
}

TEST(Gfx, ResampledSizesAndEdgeCases) {
    // The same size is the picture itself.
    auto picture = bitmapOf({"rgb", "wyh"});
    auto same = gfx::resampled(*picture, 3, 2);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(rowsOf(*same), rowsOf(*picture));
    // One pixel wide grows into a uniform column; shrinking keeps the size asked for.
    auto column = bitmapOf({"g", "g", "g"});
    auto wide = gfx::resampled(*column, 2, 5);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(rowsOf(*wide), filled(2, 5, 'g'));
    auto big = bitmapOf(filled(9, 7, 'b'));
    auto small = gfx::resampled(*big, 4, 3);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(rowsOf(*small), filled(4, 3, 'b'));
    // Sizes a bitmap cannot have give none.
    EXPECT_EQ(gfx::resampled(*picture, 0, 2), nullptr);
    EXPECT_EQ(gfx::resampled(*picture, 3, -1), nullptr);
    EXPECT_EQ(gfx::resampled(*picture, gfx::kMaxSide + 1, 1), nullptr);
}

TEST(Gfx, ResampledAroundAKeyKeepsTheKeyExact) {
    // Blue around a white key, half as large again: each pixel is the key exactly or blue
    // without any white in it; the key keeps its share of the picture.
    auto picture = bitmapOf({"bbwwbb", "bbwwbb", "bbbbbb"});
    auto grown = gfx::resampledAroundKey(*picture, 9, 5, 0xFFFFFFFF);
    ASSERT_NE(grown, nullptr);
    int keys = 0;
    for (std::int32_t y = 0; y < 5; ++y) {
        for (std::int32_t x = 0; x < 9; ++x) {
            const std::uint32_t p = grown->pixel(x, y).value_or(0);
            if (p == 0xFFFFFFFF) {
                ++keys;
                continue;
            }
            EXPECT_GE(alpha(p), 250) << x << "," << y;
            EXPECT_LE(red(p), 5) << x << "," << y;
            EXPECT_GE(int(p & 0xFF), 250) << x << "," << y;
        }
    }
    EXPECT_NEAR(keys, 4 * 9 * 5 / 18, 3);
    EXPECT_EQ(grown->pixel(4, 0), 0xFFFFFFFFu);
    EXPECT_EQ(grown->pixel(4, 4), 0xFF0000FFu);
    // A picture without the key is resampled as ever.
    auto plain = bitmapOf({"rrbb", "rrbb"});
    auto keyless = gfx::resampledAroundKey(*plain, 12, 6, 0xFFFFFFFF);
    auto usual = gfx::resampled(*plain, 12, 6);
    ASSERT_NE(keyless, nullptr);
    ASSERT_NE(usual, nullptr);
    EXPECT_EQ(rowsOf(*keyless), rowsOf(*usual));
    EXPECT_EQ(keyless->pixel(5, 0), usual->pixel(5, 0));
}

TEST(Gfx, RotationAboutACentre) {
    std::vector<std::string> rows(4, "rrrrgggg");
    rows.resize(8, "bbbbyyyy");
    auto source = bitmapOf(rows);
    auto target = gfx::Bitmap::create(8, 8);
    auto surface = gfx::Surface::onBitmap(*target);
    surface->rotateAbout(4, 4, 180);
    surface->drawImageAt(*source, 0, 0);
    surface->resetTransform();
    // Inside the quarters (edges may differ by a pixel between backends).
    EXPECT_LE(channelDistance(*target->pixel(1, 1), colourOf('y')), 16);
    EXPECT_LE(channelDistance(*target->pixel(6, 6), colourOf('r')), 16);
    EXPECT_LE(channelDistance(*target->pixel(6, 1), colourOf('b')), 16);
    EXPECT_LE(channelDistance(*target->pixel(1, 6), colourOf('g')), 16);
    surface->drawImageAt(*source, 0, 0);
    EXPECT_EQ(target->pixel(0, 0), colourOf('r'));
}

TEST(Gfx, TextIsFilledAsOutlines) {
    auto target = gfx::Bitmap::create(120, 40);
    auto surface = gfx::Surface::onBitmap(*target);
    ASSERT_TRUE(surface->fillText("Hello", "DejaVu Sans", 20.0f, 10.0f, 5.0f, 0xFF0000FF));
    int inked = 0;
    int outside = 0;
    int softEdges = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            std::uint32_t p = *target->pixel(x, y);
            if (p == 0) {
                continue;
            }
            ++inked;
            if ((p & 0xFFFFFF) != 0x0000FF) {
                ADD_FAILURE() << "colour " << std::hex << p;
            }
            if (p >> 24 != 0xFF) {
                ++softEdges;
            }
            if (x < 9 || y < 4) {
                ++outside;
            }
        }
    }
    EXPECT_GT(inked, 100);
    // Also where GDI+ fills paths without smoothing (Wine): the text is then smoothed by hand.
    EXPECT_GT(softEdges, 0) << "anti-aliased edges";
    EXPECT_EQ(outside, 0);
}

// Every glyph of a line is filled, whatever letters come before it.
TEST(Gfx, TextIsFilledToTheEndOfTheLine) {
    for (const char* line : {"Button1", "uo", "Press this button to add a line"}) {
        const gfx::Box ink = gfx::textInkBox(line, "DejaVu Sans", 14.0f);
        ASSERT_GT(ink.width, 0) << line;
        auto target = gfx::Bitmap::create(ink.width, ink.height);
        auto surface = gfx::Surface::onBitmap(*target);
        ASSERT_TRUE(surface->fillText(line, "DejaVu Sans", 14.0f, float(-ink.x), float(-ink.y),
                                      0xFF000000u));
        surface.reset();
        int lastInked = -1;
        for (int y = 0; y < ink.height; ++y) {
            for (int x = 0; x < ink.width; ++x) {
                if (*target->pixel(x, y) != 0) {
                    lastInked = std::max(lastInked, x);
                }
            }
        }
        // The box has a pixel of anti-aliasing on each side; the last glyph reaches near it.
        EXPECT_GE(lastInked, ink.width - 5) << line;
    }
}

}  // namespace
}  // namespace guide::image::test
