// One step redrawn at 100, 125, 150 and 200 % display scaling: the guide's sizes, offsets and
// fonts grow with the scale, the text fits its box, the target (screen pixels) stays where it is
// and the hole lies over it; a change of scale lays everything out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "image/fixture.h"
#include "navigation/overlay/pictures.h"
#include "navigation/overlay/scenes.h"

namespace guide::navigation {
namespace {

namespace gfx = image::gfx;
using image::test::channelDistance;
using testing::TSceneFixture;

constexpr std::int32_t kDpis[] = {96, 120, 144, 192};

platform::Box onCanvas(const platform::Box& rect, const platform::Box& frame) {
    return platform::Box{frame.x + rect.x, frame.y + rect.y, rect.width, rect.height};
}

// Every visible line, without the spaces that hang at its end, is no wider than the text's box,
// and the lines shown are no taller than it (the last may stick out by 6 pixels, as it may at
// 100 %), which lies inside the message box's content box.
void expectTextFits(TSceneFixture& scene, std::int32_t dpi) {
    const TTextPaging& text = scene.Text;
    const platform::Rect& box = text.TextRect;
    const platform::Rect& content = scene.Redraw.messageBox().ContentBox;
    EXPECT_GE(box.left, content.left) << dpi;
    EXPECT_LE(box.right, content.right) << dpi;
    EXPECT_GE(text.TitleRect.top, content.top) << dpi;
    EXPECT_LE(box.bottom, content.bottom) << dpi;
    const platform::FontSpec font =
        fontSpecOf(TDisplayScale{dpi}.font(scene.Face.MessageParams.Font));
    ASSERT_FALSE(text.VisibleLines.empty()) << dpi;
    for (const std::string& line : text.VisibleLines) {
        const std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
        EXPECT_LE(scene.Metrics.textWidth(font, shown), box.right - box.left)
            << dpi << ": " << line;
    }
    const std::int32_t lineHeight = scene.Metrics.textHeight(font, "Ab");
    EXPECT_EQ(lineHeight, platform::pointsToPixels(10, dpi)) << dpi;
    EXPECT_LE(std::int32_t(text.VisibleLines.size()) * lineHeight, box.bottom - box.top + 6) << dpi;
}

TEST(ScaledRedraw, SizesOffsetsAndFontsGrowWithTheScaleAndTheTextFitsItsBox) {
    for (const std::int32_t dpi : kDpis) {
        TSceneFixture scene;
        const TDisplayScale scale{dpi};
        scene.Scale = scale;
        scene.Content =
            "Deleted files wait here until you empty it. Open it to bring a file back to where "
            "it was, or empty it to free the space on the disk.";
        const TButtonState& next = scene.addButton("ACNext", "Next", VABottom, HARight, -18, -14);
        ASSERT_NE(scene.redraw(), nullptr) << dpi;

        // The message box at the face's size at the scale.
        const platform::Box& box = scene.Redraw.messageBox().Rect;
        EXPECT_EQ(box.width, scale.length(340)) << dpi;
        EXPECT_EQ(box.height, scale.length(190)) << dpi;
        expectTextFits(scene, dpi);
        // The title: one line of 12 points at the scale.
        ASSERT_EQ(scene.Text.TitleLines.size(), 1u) << dpi;
        EXPECT_EQ(scene.Text.TitleRect.bottom - scene.Text.TitleRect.top,
                  platform::pointsToPixels(12, dpi))
            << dpi;

        // The button at its size and offsets at the scale, from the box's far corner.
        EXPECT_EQ(next.Width, scale.length(next.Params.Width)) << dpi;
        EXPECT_EQ(next.Height, scale.length(next.Params.Height)) << dpi;
        EXPECT_EQ(next.Left, box.x + box.width - next.Width - scale.length(18)) << dpi;
        EXPECT_EQ(next.Top, box.y + box.height - next.Height - scale.length(14)) << dpi;
        // Its corners at the scale too, as every picture's fixed parts.
        EXPECT_EQ(next.Image->PartScale(), dpi / 96.0) << dpi;
        EXPECT_EQ(scene.PagePos->Image->PartScale(), dpi / 96.0) << dpi;
        ASSERT_EQ(scene.Redraw.drawn().Buttons.size(), 1u) << dpi;
        EXPECT_EQ(scene.Redraw.drawn().Buttons[0].Bounds,
                  onCanvas({next.Left, next.Top, next.Width, next.Height}, scene.FrameRect))
            << dpi;
        // The pointer, a usual picture, at its own size at the scale.
        EXPECT_EQ(renderedSize(scene.Pointer).Width,
                  scale.length(scene.Pictures.At96.Pointer.Width))
            << dpi;
        EXPECT_EQ(renderedSize(scene.Pointer).Height,
                  scale.length(scene.Pictures.At96.Pointer.Height))
            << dpi;
    }
}

TEST(ScaledRedraw, TheHoleStaysOverTheTargetAtEveryScale) {
    for (const std::int32_t dpi : kDpis) {
        TSceneFixture scene;
        scene.Scale = TDisplayScale{dpi};
        const gfx::Bitmap* canvas = scene.redraw();
        ASSERT_NE(canvas, nullptr) << dpi;
        const platform::Box target = onCanvas(scene.TargetRect, scene.FrameRect);
        // The target's corners and middle are see-through; the mask dims what lies far from it.
        for (const auto& [x, y] : {std::pair{target.x, target.y},
                                   {target.x + target.width - 1, target.y + target.height - 1},
                                   {target.x + target.width / 2, target.y + target.height / 2}}) {
            EXPECT_EQ(canvas->pixel(x, y).value_or(0xDEADBEEF) >> 24, 0u)
                << dpi << " at " << x << "," << y;
        }
        // GDI+ rounds the mask's opacity by a step more than our Cairo blend.
        const platform::Box& frame = scene.FrameRect;
        EXPECT_NEAR(int(canvas->pixel(frame.x + frame.width - 5, frame.y + 5).value_or(0) >> 24),
                    int(scene.Face.MaskParams.AlphaBlend), 1)
            << dpi;
    }
}

TEST(ScaledRedraw, TheScrollBarTakesItsPartsAtTheScale) {
    for (const std::int32_t dpi : kDpis) {
        TSceneFixture scene;
        const TDisplayScale scale{dpi};
        scene.Scale = scale;
        std::string content;
        for (int i = 0; i < 30; ++i) {
            content += "A line of the text that scrolls.\r\n";
        }
        scene.Content = content;
        ASSERT_NE(scene.redraw(), nullptr) << dpi;
        ASSERT_TRUE(scene.Text.scrollable()) << dpi;
        for (const auto& part : {scene.PageUp, scene.PageDown, scene.PagePos}) {
            EXPECT_EQ(part->Width, scale.length(part->BlockWidth)) << dpi << " " << part->Action;
            EXPECT_EQ(part->Height, scale.length(part->BlockHeight)) << dpi << " " << part->Action;
            EXPECT_TRUE(part->Drawn) << dpi << " " << part->Action;
        }
        // The bar runs down the text's right side, the down button at its foot.
        EXPECT_EQ(scene.PageUp->Left + scene.PageUp->Width,
                  scene.Text.TextRect.right + scale.length(20) - 1)
            << dpi;
        EXPECT_LE(scene.PageDown->Top + scene.PageDown->Height, scene.Text.TextRect.bottom) << dpi;
        expectTextFits(scene, dpi);
    }
}

// The scene at the scale with the pictures a guide ships for it: the high-density ones from
// 200 % on, as the overlay loads them.
void showAt(TSceneFixture& scene, std::int32_t dpi) {
    scene.Scale = TDisplayScale{dpi};
    if (!scene.Scale.highDensity()) {
        return;
    }
    for (auto [picture, name, at96] :
         {std::tuple{&scene.Mask, "maskBackground@2x.png", &scene.Pictures.At96.Mask},
          {&scene.HighLight, "HighLight@2x.png", &scene.Pictures.At96.HighLight},
          {&scene.Pointer, "Pointer@2x.png", &scene.Pictures.At96.Pointer},
          {&scene.MessageBox, "MessageBox@2x.png", &scene.Pictures.At96.MessageBox}}) {
        ASSERT_TRUE(testing::loadPicture(*picture, name)) << name;
        *at96 = pictureAt96(*picture, 2);
    }
}

// The box of the pixels of a picture that are more than half opaque.
platform::Rect drawnPixels(const gfx::Bitmap& image) {
    platform::Rect drawn{image.width(), image.height(), 0, 0};
    for (std::int32_t y = 0; y < image.height(); ++y) {
        for (std::int32_t x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y).value_or(0) >> 24) >= 128) {
                drawn = {std::min(drawn.left, x), std::min(drawn.top, y),
                         std::max(drawn.right, x + 1), std::max(drawn.bottom, y + 1)};
            }
        }
    }
    return drawn;
}

constexpr std::int32_t kScaledDpis[] = {96, 120, 144, 168, 192, 240};

TEST(ScaledRedraw, ThePointersArrowEndsWhereItsBoxIsPlacedAtEveryScale) {
    // The message box is placed at the far corner of the pointer's content rectangle; the arrow
    // drawn in the picture ends a few pixels from that corner at 100 %, and as many at the
    // scale: the whole picture, markers and all, grows together.
    platform::Rect gapAt96;
    platform::Rect arrowAt96;
    for (const std::int32_t dpi : kScaledDpis) {
        TSceneFixture scene;
        showAt(scene, dpi);
        ASSERT_NE(scene.redraw(), nullptr) << dpi;
        const gfx::Bitmap* pointer = scene.Pointer.Image();
        ASSERT_NE(pointer, nullptr) << dpi;
        const platform::Rect content = contentInImage(scene.Pointer);
        const platform::Rect drawn = drawnPixels(*pointer);
        const platform::Rect gap{drawn.left - content.left, drawn.top - content.top,
                                 content.right - drawn.right, content.bottom - drawn.bottom};
        if (dpi == 96) {
            gapAt96 = gap;
        }
        const double scale = dpi / 96.0;
        EXPECT_NEAR(gap.left, gapAt96.left * scale, 2) << dpi;
        EXPECT_NEAR(gap.top, gapAt96.top * scale, 2) << dpi;
        EXPECT_NEAR(gap.right, gapAt96.right * scale, 2) << dpi;
        EXPECT_NEAR(gap.bottom, gapAt96.bottom * scale, 2) << dpi;
        // And the arrow itself is the size of the scale.
        if (dpi == 96) {
            arrowAt96 = drawn;
        }
        EXPECT_NEAR(drawn.right - drawn.left, (arrowAt96.right - arrowAt96.left) * scale, 2) << dpi;
        EXPECT_NEAR(drawn.bottom - drawn.top, (arrowAt96.bottom - arrowAt96.top) * scale, 2) << dpi;
    }
}

// How far in from the side a picture's first pixel that is more than half opaque lies, along a
// line from (x, y) by (dx, dy).
std::int32_t edgeDepth(const gfx::Bitmap& image, std::int32_t x, std::int32_t y, std::int32_t dx,
                       std::int32_t dy) {
    std::int32_t depth = 0;
    while (x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           (image.pixel(x, y).value_or(0) >> 24) < 128) {
        x += dx;
        y += dy;
        ++depth;
    }
    return depth;
}

TEST(ScaledRedraw, TheMessageBoxsCornersAndBordersGrowWithTheScale) {
    // The shipped box has a soft shadow around a rounded card: how deep the clear margin is at
    // the middle of each side and along the diagonal of each corner.
    std::vector<std::int32_t> at96;
    for (const std::int32_t dpi : kScaledDpis) {
        TSceneFixture scene;
        showAt(scene, dpi);
        ASSERT_NE(scene.redraw(), nullptr) << dpi;
        const gfx::Bitmap* box = scene.MessageBox.Image();
        ASSERT_NE(box, nullptr) << dpi;
        const std::int32_t w = box->width();
        const std::int32_t h = box->height();
        ASSERT_EQ(w, scene.Scale.length(340)) << dpi;
        const std::vector<std::int32_t> depths{
            edgeDepth(*box, w / 2, 0, 0, 1),  edgeDepth(*box, w / 2, h - 1, 0, -1),
            edgeDepth(*box, 0, h / 2, 1, 0),  edgeDepth(*box, w - 1, h / 2, -1, 0),
            edgeDepth(*box, 0, 0, 1, 1),      edgeDepth(*box, w - 1, 0, -1, 1),
            edgeDepth(*box, 0, h - 1, 1, -1), edgeDepth(*box, w - 1, h - 1, -1, -1)};
        if (dpi == 96) {
            at96 = depths;
        }
        for (std::size_t i = 0; i < depths.size(); ++i) {
            EXPECT_GT(at96[i], 0) << i;
            EXPECT_NEAR(depths[i], at96[i] * (dpi / 96.0), 1.5) << dpi << ", edge " << i;
        }
    }
}

TEST(ScaledRedraw, TheHighlightsFrameGrowsWithTheScaleAroundAnExactHole) {
    // From the target's middle leftwards on the canvas: the see-through hole, then the opaque
    // frame, whose first pixel is the frame's colour and no blend of it with the hole's key.
    std::int32_t frameAt96 = 0;
    std::uint32_t besideAt96 = 0;
    for (const std::int32_t dpi : kScaledDpis) {
        TSceneFixture scene;
        showAt(scene, dpi);
        const gfx::Bitmap* canvas = scene.redraw();
        ASSERT_NE(canvas, nullptr) << dpi;
        const platform::Box target = onCanvas(scene.TargetRect, scene.FrameRect);
        const std::int32_t y = target.y + target.height / 2;
        std::int32_t x = target.x + target.width / 2;
        auto at = [&](std::int32_t px) { return canvas->pixel(px, y).value_or(0); };
        while (x > 0 && at(x) >> 24 == 0) {
            --x;
        }
        const std::uint32_t beside = at(x);
        std::int32_t frame = 0;
        while (x > 0 && at(x) >> 24 >= 250) {
            --x;
            ++frame;
        }
        if (dpi == 96) {
            frameAt96 = frame;
            besideAt96 = beside;
        }
        EXPECT_GT(frameAt96, 1);
        EXPECT_NEAR(frame, frameAt96 * (dpi / 96.0), 1.5) << dpi;
        EXPECT_LE(channelDistance(beside, besideAt96), 48) << dpi << std::hex << " " << beside;
    }
}

TEST(ScaledRedraw, AnotherScaleLaysTheStepOutAgain) {
    TSceneFixture scene;
    ASSERT_NE(scene.redraw(), nullptr);
    const platform::Rect at100 = scene.Text.TextRect;
    const std::vector<std::string> linesAt100 = scene.Text.AllLines;
    // The text's layout is still valid: only the scale changes.
    scene.Scale = TDisplayScale{192};
    ASSERT_NE(scene.redraw(), nullptr);
    EXPECT_EQ(scene.Redraw.messageBox().Rect.width, 680);
    // The box's borders grow with it: the text's box is twice as wide, within a pixel.
    EXPECT_NEAR(scene.Text.TextRect.right - scene.Text.TextRect.left,
                2 * (at100.right - at100.left), 1);
    expectTextFits(scene, 192);
    scene.Scale = TDisplayScale{};
    ASSERT_NE(scene.redraw(), nullptr);
    EXPECT_EQ(scene.Text.TextRect, at100);
    EXPECT_EQ(scene.Text.AllLines, linesAt100);
    EXPECT_EQ(scene.Redraw.messageBox().Rect.width, 340);
}

}  // namespace
}  // namespace guide::navigation
