// The default pictures beside the executable: each is a nine-patch that stretches cleanly.
#include <gtest/gtest.h>

#include "fixture.h"
#include "image/ninepatch_check.h"
#include "support/native_services.h"

namespace guide::image::test {
namespace {

std::string picturePath(const std::string& name) {
    return "Guide\\Image\\" + name;
}

struct Expect {
    const char* name;
    int blocks;
    int stretchWidth;
    int stretchHeight;
};

TEST(DefaultPictures, AllAreNinePatchesThatStretch) {
    const Expect pictures[] = {
        {"maskBackground.png", 1, 1920, 1080},
        {"HighLight.png", 1, 160, 90},
        {"Pointer.png", 1, 0, 0},
        {"MessageBox.png", 1, 340, 190},
        {"button.png", 3, 120, 0},
        {"scrollBtn.png", 3, 0, 0},
        {"scrollMid.png", 3, 0, 0},
    };
    for (const Expect& e : pictures) {
        SCOPED_TRACE(e.name);
        guide::test::NativeServices native;
        TGdipImage picture(nullptr, &native.files());
        ASSERT_TRUE(picture.LoadFromFile(picturePath(e.name)));
        picture.SetBlockCount(std::uint8_t(e.blocks));
        ASSERT_NE(picture.Image(), nullptr);
        EXPECT_TRUE(picture.NinePatchDraw());
        EXPECT_FALSE(picture.SrcXParts().empty());
        EXPECT_FALSE(picture.SrcYParts().empty());
        platform::Rect content = picture.GetContentRect();
        EXPECT_LT(content.left, content.right);
        EXPECT_LT(content.top, content.bottom);
        if (e.stretchWidth > 0) {
            picture.SetWidth(e.stretchWidth);
        }
        if (e.stretchHeight > 0) {
            picture.SetHeight(e.stretchHeight);
        }
        ASSERT_NE(picture.Image(), nullptr);
        if (e.stretchWidth > 0) {
            EXPECT_EQ(picture.Image()->width(), e.stretchWidth);
        }
        EXPECT_EQ(ninePatchFaults(*picture.OriginImage(), {e.blocks, true}),
                  std::vector<std::string>{});
    }
}

TEST(DefaultPictures, HighlightKeepsAKeyColouredHoleWhenStretched) {
    guide::test::NativeServices native;
    TGdipImage picture(nullptr, &native.files());
    ASSERT_TRUE(picture.LoadFromFile(picturePath("HighLight.png")));
    picture.SetWidth(200);
    picture.SetHeight(120);
    gfx::Bitmap* image = picture.Image();
    ASSERT_NE(image, nullptr);
    // The centre and most of the content area are exactly white and opaque (key 0xFFFFFF).
    platform::Rect c = picture.GetContentRect();
    int key = 0;
    int area = 0;
    for (int y = c.top + 2; y < c.bottom - 3; ++y) {
        for (int x = c.left + 2; x < c.right - 3; ++x) {
            ++area;
            key += image->pixel(x - 1, y - 1) == 0xFFFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_EQ(image->pixel(100, 60), 0xFFFFFFFFu);
    // Wine loses a row of an enlarged piece; Windows and Cairo keep the whole hole.
    EXPECT_GE(key, area * 9 / 10);
    // And the corners outside the ring are clear.
    EXPECT_EQ(image->pixel(0, 0).value_or(1) >> 24, 0u);
}

// Beside the hole lies the ring: a pixel there that blends the ring with the key's white is
// not cut out and shows as a pale fleck inside the frame.
TEST(DefaultPictures, HighlightsHoleMeetsItsRingWithoutAPaleBlend) {
    for (const char* name : {"HighLight.png", "HighLight@2x.png"}) {
        SCOPED_TRACE(name);
        guide::test::NativeServices native;
        TGdipImage picture(nullptr, &native.files());
        ASSERT_TRUE(picture.LoadFromFile(picturePath(name)));
        const gfx::Bitmap* image = picture.OriginImage();
        ASSERT_NE(image, nullptr);
        const auto isKey = [&](int x, int y) { return image->pixel(x, y) == 0xFFFFFFFFu; };
        const auto pale = [](std::uint32_t argb) {
            return (argb >> 24) >= 0x40 && (argb >> 16 & 0xFF) >= 0xB0 &&
                   (argb >> 8 & 0xFF) >= 0xB0 && (argb & 0xFF) >= 0xB0;
        };
        int keyed = 0;
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                if (isKey(x, y)) {
                    ++keyed;
                    continue;
                }
                const bool besideTheHole =
                    isKey(x - 1, y) || isKey(x + 1, y) || isKey(x, y - 1) || isKey(x, y + 1);
                EXPECT_FALSE(besideTheHole && pale(image->pixel(x, y).value_or(0)))
                    << "at " << x << "," << y << ": " << std::hex << *image->pixel(x, y);
            }
        }
        EXPECT_GT(keyed, 0);
    }
}

TEST(DefaultPictures, StripsHoldThreeDistinctStates) {
    for (const char* name : {"button.png", "scrollBtn.png", "scrollMid.png"}) {
        SCOPED_TRACE(name);
        guide::test::NativeServices native;
        TGdipImage picture(nullptr, &native.files());
        ASSERT_TRUE(picture.LoadFromFile(picturePath(name)));
        gfx::Bitmap* whole = picture.Image();
        ASSERT_NE(whole, nullptr);
        const int w = whole->width();
        const int h = whole->height() / 3;
        picture.SetBlockCount(3);
        picture.SetWidth(w);
        picture.SetHeight(h);
        std::vector<std::uint32_t> centres;
        for (int block = 1; block <= 3; ++block) {
            gfx::Bitmap* image = picture.SelectBlock(block);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->width(), w);
            EXPECT_EQ(image->height(), h);
            centres.push_back(image->pixel(w / 2 + 1, h - 4).value_or(0));
        }
        EXPECT_NE(centres[0], centres[1]);
        EXPECT_NE(centres[1], centres[2]);
        EXPECT_NE(centres[0], centres[2]);
    }
}

}  // namespace
}  // namespace guide::image::test
