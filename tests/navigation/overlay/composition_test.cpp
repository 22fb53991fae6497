// The composed canvas read back pixel by pixel: transparency outside the frame, the mask at its
// opacity, the hole, the frame and the pointer only with a target, aligned text, hidden buttons,
// and pictures that come out of a redraw as they went in.
#include <gtest/gtest.h>

#include <vector>

#include "navigation/overlay/scenes.h"

namespace guide::navigation {
namespace {

namespace gfx = image::gfx;
using testing::TSceneFixture;

std::uint32_t at(const gfx::Bitmap& bitmap, std::int32_t x, std::int32_t y) {
    return bitmap.pixel(x, y).value_or(0xDEADBEEF);
}

std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}

// GDI+ rounds the opacity matrix differently from our Cairo blend: by at most one step.
constexpr int kTolerance = 1;

void expectNear(std::uint32_t actual, std::uint32_t expected, const char* what) {
    for (int shift : {24, 16, 8, 0}) {
        EXPECT_NEAR(int(actual >> shift & 0xFF), int(expected >> shift & 0xFF), kTolerance)
            << what << std::hex << ": 0x" << actual << " against 0x" << expected;
    }
}

// The accent blue of the highlight ring, the pointer and the buttons.
bool isAccent(std::uint32_t argb) {
    const int r = argb >> 16 & 0xFF, b = argb & 0xFF;
    return alphaOf(argb) > 200 && b > r + 80;
}

std::int32_t accentPixels(const gfx::Bitmap& bitmap, gfx::Box box) {
    std::int32_t count = 0;
    for (std::int32_t y = box.y; y < box.y + box.height; ++y) {
        for (std::int32_t x = box.x; x < box.x + box.width; ++x) {
            count += isAccent(at(bitmap, x, y));
        }
    }
    return count;
}

std::vector<std::uint32_t> pixelsOf(const gfx::Bitmap& bitmap) {
    std::vector<std::uint32_t> pixels;
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        for (std::int32_t x = 0; x < bitmap.width(); ++x) {
            pixels.push_back(at(bitmap, x, y));
        }
    }
    return pixels;
}

TEST(PunchHole, MakesKeyPixelsSeeThroughAndSkipsMaskPositionsOnEverySide) {
    // A 2 × 2 highlight: three key pixels and one that only looks like the key (not opaque).
    const std::uint32_t key = 0xFFFFFFFF, nearKey = 0xFEFFFFFF, grey = 0xFF808080;
    struct Case {
        platform::Point position;
        std::vector<platform::Point> punched;  // mask pixels that become see-through
    };
    const Case cases[] = {
        {{0, 0}, {{0, 0}, {1, 0}, {0, 1}}},
        {{-1, -1}, {}},  // only the highlight's last pixel lies on the mask, and it is no key
        {{-1, 0}, {{0, 0}}},
        {{0, -1}, {{0, 0}}},
        {{2, 2}, {{2, 2}, {3, 2}, {2, 3}}},
        {{3, 3}, {{3, 3}}},
        {{4, 0}, {}},
        {{0, 4}, {}},
        {{-5, -5}, {}},
    };
    for (const Case& c : cases) {
        const std::uint32_t highlightPixels[] = {key, key, key, nearKey};
        auto highlight = gfx::Bitmap::fromPixels(2, 2, highlightPixels);
        std::vector<std::uint32_t> maskPixels(16, grey);
        auto mask = gfx::Bitmap::fromPixels(4, 4, maskPixels.data());
        punchHole(*highlight, mask.get(), c.position, 40, 0xFFFFFF);
        EXPECT_EQ(at(*highlight, 0, 0), 0x28FFFFFFu);
        EXPECT_EQ(at(*highlight, 1, 1), nearKey);
        for (std::int32_t y = 0; y < 4; ++y) {
            for (std::int32_t x = 0; x < 4; ++x) {
                bool punched = false;
                for (const platform::Point& p : c.punched) {
                    punched = punched || (p.x == x && p.y == y);
                }
                EXPECT_EQ(at(*mask, x, y), punched ? 0x28FFFFFFu : grey)
                    << c.position.x << "," << c.position.y << " at " << x << "," << y;
            }
        }
    }
    // Without a mask only the highlight changes.
    const std::uint32_t lone[] = {key};
    auto highlight = gfx::Bitmap::fromPixels(1, 1, lone);
    punchHole(*highlight, nullptr, {0, 0}, 0, 0xFFFFFF);
    EXPECT_EQ(at(*highlight, 0, 0), 0x00FFFFFFu);
}

TEST(EmSize, IsThePixelHeightLessHalfAPixel) {
    EXPECT_FLOAT_EQ(emSizeOf(12), 15.5f);
    EXPECT_FLOAT_EQ(emSizeOf(10), 12.5f);
    EXPECT_FLOAT_EQ(emSizeOf(9), 11.5f);
}

class CompositionTest : public ::testing::Test {
  protected:
    const gfx::Bitmap& redraw() {
        const gfx::Bitmap* canvas = scene.redraw();
        EXPECT_NE(canvas, nullptr);
        static const auto empty = gfx::Bitmap::create(1, 1);
        return canvas ? *canvas : *empty;
    }
    // A pixel of the target's middle, in canvas coordinates.
    std::uint32_t targetCentre(const gfx::Bitmap& canvas) {
        return at(canvas, scene.FrameRect.x + scene.TargetRect.x + scene.TargetRect.width / 2,
                  scene.FrameRect.y + scene.TargetRect.y + scene.TargetRect.height / 2);
    }
    // The accent pixels on the row through the target's middle, just left of it (the ring).
    std::int32_t ringPixels(const gfx::Bitmap& canvas) {
        return accentPixels(
            canvas, {scene.FrameRect.x + scene.TargetRect.x - 14,
                     scene.FrameRect.y + scene.TargetRect.y + scene.TargetRect.height / 2, 14, 1});
    }

    TSceneFixture scene;
};

TEST_F(CompositionTest, OutsideTheFrameEverythingIsTransparent) {
    // A target at the frame's top-left corner lets the highlight reach beyond the frame.
    scene.TargetRect = {2, 2, 40, 30};
    const gfx::Bitmap& canvas = redraw();
    const platform::Box& f = scene.FrameRect;
    std::int32_t opaqueOutside = 0;
    for (std::int32_t y = 0; y < canvas.height(); ++y) {
        for (std::int32_t x = 0; x < canvas.width(); ++x) {
            const bool inside = x >= f.x && y >= f.y && x < f.x + f.width && y < f.y + f.height;
            // The highlight frame may stick out at the corner; the mask never does.
            if (!inside && !(x < f.x + 60 && y < f.y + 50)) {
                opaqueOutside += alphaOf(at(canvas, x, y)) != 0;
            }
        }
    }
    EXPECT_EQ(opaqueOutside, 0);
}

TEST_F(CompositionTest, TheMaskDimsTheFrameAtItsOpacity) {
    for (std::uint8_t opacity : {110, 255, 0}) {
        scene.Face.MaskParams.AlphaBlend = opacity;
        const gfx::Bitmap& canvas = redraw();
        const std::uint32_t far = at(canvas, scene.FrameRect.x + 700, scene.FrameRect.y + 20);
        if (opacity) {
            expectNear(far, std::uint32_t(opacity) << 24 | 0x111827u, "mask");
        } else {
            EXPECT_EQ(alphaOf(far), 0u);
        }
    }
}

TEST_F(CompositionTest, TheHoleTakesTheHighLightsAlpha) {
    struct Case {
        std::uint8_t holeAlpha;
        std::uint8_t maskAlpha;
        bool visible;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 110, true, 0x00FFFFFFu},
        {0, 110, false, 0x00FFFFFFu},
        // A veil: the key colour stays, at the highlight's alpha through an opaque mask.
        {128, 255, false, 0x80FFFFFFu},
    };
    for (const Case& c : cases) {
        scene.Face.HighLightParams.AlphaBlend = c.holeAlpha;
        scene.Face.MaskParams.AlphaBlend = c.maskAlpha;
        scene.Face.HighLightParams.Visible = c.visible;
        const std::uint32_t centre = targetCentre(redraw());
        if (alphaOf(c.expected)) {
            expectNear(centre, c.expected, "veil");
        } else {
            EXPECT_EQ(alphaOf(centre), 0u) << int(c.holeAlpha);
        }
    }
}

// The hole is where the highlight picture's content markers put it: over the target grown by
// the extension, to the pixel, neither one up nor one to the left.
TEST_F(CompositionTest, TheHoleCoversTheTargetAsTheMarkersPlaceIt) {
    for (const platform::Rect extend : {platform::Rect{0, 0, 0, 0}, platform::Rect{-6, -6, 6, 6}}) {
        scene.Face.HighLightParams.ExtendRect = extend;
        const gfx::Bitmap& canvas = redraw();
        const platform::Box& t = scene.TargetRect;
        const std::int32_t left = scene.FrameRect.x + t.x + extend.left;
        const std::int32_t top = scene.FrameRect.y + t.y + extend.top;
        const std::int32_t right = scene.FrameRect.x + t.x + t.width + extend.right;
        const std::int32_t bottom = scene.FrameRect.y + t.y + t.height + extend.bottom;
        const std::int32_t middleX = (left + right) / 2;
        const std::int32_t middleY = (top + bottom) / 2;
        EXPECT_EQ(alphaOf(at(canvas, left, middleY)), 0u) << extend;
        EXPECT_EQ(alphaOf(at(canvas, right - 1, middleY)), 0u) << extend;
        EXPECT_EQ(alphaOf(at(canvas, middleX, top)), 0u) << extend;
        EXPECT_EQ(alphaOf(at(canvas, middleX, bottom - 1)), 0u) << extend;
        EXPECT_NE(alphaOf(at(canvas, left - 1, middleY)), 0u) << extend;
        EXPECT_NE(alphaOf(at(canvas, right, middleY)), 0u) << extend;
        EXPECT_NE(alphaOf(at(canvas, middleX, top - 1)), 0u) << extend;
        EXPECT_NE(alphaOf(at(canvas, middleX, bottom)), 0u) << extend;
    }
}

// The message box's content area starts where its markers do: the first marked column and row
// of the border (23 and 21) are the rendered image's columns 22 and 20.
TEST_F(CompositionTest, TheBoxContentStartsAtItsMarkers) {
    scene.Face.MessageParams.Margins = {};
    redraw();
    const TMessageBoxPlacement& box = scene.Redraw.messageBox();
    EXPECT_EQ(box.ContentBox.left - box.Pos.left, 22);
    EXPECT_EQ(box.ContentBox.top - box.Pos.top, 20);
}

TEST_F(CompositionTest, WithoutTargetThereIsNoHoleFrameOrPointer) {
    scene.TargetRect = {};
    const gfx::Bitmap& canvas = redraw();
    expectNear(at(canvas, scene.FrameRect.x + 124, scene.FrameRect.y + 104), 0x6E111827u, "mask");
    EXPECT_EQ(accentPixels(canvas, {0, 0, canvas.width(), canvas.height()}), 0);
    // The message box sits in the middle of the frame.
    const std::uint32_t middle = at(canvas, scene.FrameRect.x + scene.FrameRect.width / 2,
                                    scene.FrameRect.y + scene.FrameRect.height / 2 - 20);
    EXPECT_EQ(middle, 0xFFFFFFFFu);
}

TEST_F(CompositionTest, AHiddenHighLightKeepsTheHoleButNotTheFrame) {
    scene.Face.HighLightParams.Visible = true;
    EXPECT_GT(ringPixels(redraw()), 0);
    scene.Face.HighLightParams.Visible = false;
    const gfx::Bitmap& canvas = redraw();
    EXPECT_EQ(ringPixels(canvas), 0);
    EXPECT_EQ(alphaOf(targetCentre(canvas)), 0u);
}

TEST_F(CompositionTest, ThePointerLeadsFromTheTargetToTheBox) {
    const gfx::Bitmap& canvas = redraw();
    const platform::Box& t = scene.TargetRect;
    const platform::Rect& box = scene.Redraw.messageBox().Pos;
    // Below the target and above the box's picture.
    const std::int32_t top = scene.FrameRect.y + t.y + t.height + 6;
    EXPECT_GT(accentPixels(canvas, {scene.FrameRect.x + t.x, top, box.left - t.x,
                                    scene.FrameRect.y + box.top - top}),
              20);
}

// The face's progress text is one line in the message box, placed by its own alignment: at the
// bottom right here, where nothing else is written.
TEST_F(CompositionTest, AProgressTextIsWrittenWhereItsFacePlacesItAndOnlyWhenThereIsOne) {
    scene.Face.ProgressParams.Font = scene.Face.TitleParams.Font;
    scene.Face.ProgressParams.VerAlign = VABottom;
    scene.Face.ProgressParams.HorAlign = HARight;
    const auto pixelsOfCorner = [this](const gfx::Bitmap& canvas) {
        const platform::Rect box = scene.Redraw.messageBox().ContentBox;
        std::vector<std::uint32_t> corner;
        for (std::int32_t y = (box.top + box.bottom) / 2; y < box.bottom; ++y) {
            for (std::int32_t x = (box.left + box.right) / 2; x < box.right; ++x) {
                corner.push_back(at(canvas, scene.FrameRect.x + x, scene.FrameRect.y + y));
            }
        }
        return corner;
    };
    const std::vector<std::uint32_t> without = pixelsOfCorner(redraw());
    scene.ProgressText = "2 / 5";
    const std::vector<std::uint32_t> with = pixelsOfCorner(redraw());
    ASSERT_EQ(with.size(), without.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
        changed += with[i] != without[i];
    }
    EXPECT_GT(changed, 10u) << "the text's ink";
    scene.ProgressText.clear();
    EXPECT_EQ(pixelsOfCorner(redraw()), without);
}

TEST_F(CompositionTest, ARightAlignedLineStartsTheTextsWidthBeforeTheRightEdge) {
    // The simulated metrics give "abcde" at 15 points (20-pixel cells) a width of 50.
    auto canvas = gfx::Bitmap::create(300, 60);
    auto surface = gfx::Surface::onBitmap(*canvas);
    TTextBlock block{
        {"abcde"}, {0, 10, 200, 40}, {"Liberation Sans", 15, 0xFF000000u}, VATop, HARight};
    scene.Redraw.composition().drawTextLines(*surface, block, platform::Box{});
    std::int32_t firstInk = -1;
    for (std::int32_t x = 0; x < 300 && firstInk < 0; ++x) {
        for (std::int32_t y = 0; y < 60; ++y) {
            if (alphaOf(at(*canvas, x, y)) > 0) {
                firstInk = x;
                break;
            }
        }
    }
    EXPECT_GE(firstInk, 150);
    EXPECT_LE(firstInk, 153);
}

TEST_F(CompositionTest, TextWithoutAFontHeightDrawsNothing) {
    auto canvas = gfx::Bitmap::create(200, 60);
    auto surface = gfx::Surface::onBitmap(*canvas);
    // The simulated metrics have no font of size 0.
    TTextBlock block{
        {"one", "two"}, {0, 0, 200, 60}, {"Liberation Sans", 0, 0xFF000000u}, VAMid, HAMid};
    scene.Redraw.composition().drawTextLines(*surface, block, platform::Box{});
    EXPECT_EQ(pixelsOf(*canvas), std::vector<std::uint32_t>(200 * 60, 0));
}

TEST(ButtonShown, FiltersThenPictureThenTheFirstStep) {
    struct Case {
        const char* action;
        bool ownFilter;  // the button's own filter says yes
        bool hasOwnFilter;
        bool navigationSays;  // the navigation's filter
        bool system;
        bool picture;
        std::int32_t stepIndex;
        bool shown;
    };
    const Case cases[] = {
        {"ACNext", true, false, true, false, true, 0, true},
        {"ACNext", true, false, false, false, true, 0, false},
        {"ACNext", false, true, true, false, true, 0, false},  // the own filter wins
        {"ACNext", true, true, false, false, true, 0, true},
        {"PageUp", true, false, false, true, true, 0, true},  // parts skip the navigation's filter
        {"ACNext", true, false, true, false, false, 0, false},  // a picture that did not load
        {"ACPreView", true, false, true, false, true, 0, false},
        {"ACPreView", true, false, true, false, true, -1, false},
        {"ACPreView", true, false, true, false, true, 1, true},
    };
    for (const Case& c : cases) {
        TButtonState button;
        button.Action = c.action;
        button.System = c.system;
        button.Image = std::make_shared<image::TGdipImage>();
        if (c.picture) {
            testing::loadPicture(*button.Image, "button.png");
        }
        if (c.hasOwnFilter) {
            button.OnShow = [&c](const std::string&, std::string&) { return c.ownFilter; };
        }
        TButtonShowEvent navigation = [&c](const std::string&, std::string&) {
            return c.navigationSays;
        };
        EXPECT_EQ(buttonShown(button, navigation, c.stepIndex), c.shown)
            << c.action << " step " << c.stepIndex;
    }
}

TEST_F(CompositionTest, APreviousButtonIsLeftOutOnTheFirstStep) {
    scene.addButton("ACPreView", "Back", VABottom, HALeft, 18, -14);
    const TButtonState& button = *scene.Buttons.back();
    auto buttonAccent = [&](const gfx::Bitmap& canvas) {
        return accentPixels(canvas, {scene.FrameRect.x + button.Left,
                                     scene.FrameRect.y + button.Top, button.Width, button.Height});
    };
    scene.StepIndex = 0;
    EXPECT_EQ(buttonAccent(redraw()), 0);
    // What the input reads: a button left out takes no mouse.
    EXPECT_FALSE(button.Drawn);
    scene.StepIndex = 1;
    EXPECT_GT(buttonAccent(redraw()), button.Width * button.Height / 3);
    EXPECT_TRUE(button.Drawn);
}

// A caption's ink (what differs from the button drawn without it) is centred on its button: as
// far from the left edge as from the right.
// Measured with the metrics of the font that draws it, so that the width is the ink's.
TEST(ButtonCaption, IsCentredOnItsButton) {
    const std::unique_ptr<platform::ITextMetrics> metrics = platform::createNativeTextMetrics();
    TSceneFixture scene(metrics.get());
    scene.StepIndex = 1;
    TButtonState& button = scene.addButton("ACNext", "", VABottom, HARight, -18, -14);
    const std::vector<std::uint32_t> bare = pixelsOf(*scene.redraw());
    button.Caption = "HHHH";
    const gfx::Bitmap& canvas = *scene.redraw();
    const std::int32_t left = scene.FrameRect.x + button.Left;
    const std::int32_t top = scene.FrameRect.y + button.Top;
    std::int32_t firstInk = -1, lastInk = -1;
    for (std::int32_t x = left; x < left + button.Width; ++x) {
        for (std::int32_t y = top; y < top + button.Height; ++y) {
            if (at(canvas, x, y) != bare[std::size_t(y) * canvas.width() + x]) {
                firstInk = firstInk < 0 ? x : firstInk;
                lastInk = x;
            }
        }
    }
    ASSERT_GE(firstInk, 0);
    EXPECT_NEAR((firstInk - left) - (left + button.Width - 1 - lastInk), 0, 1)
        << firstInk << ".." << lastInk << " in " << left << "+" << button.Width;
}

TEST_F(CompositionTest, RedrawsGiveThePicturesBackAsTheyWere) {
    // A target in the lower right mirrors the pointer both ways.
    scene.TargetRect = {650, 480, 60, 40};
    const platform::Rect highlightSize = scene.HighLight.DrawRect();
    const auto highlightPixels = pixelsOf(*scene.HighLight.Image());
    const auto pointerPixels = pixelsOf(*scene.Pointer.Image());
    const auto first = pixelsOf(redraw());
    EXPECT_EQ(scene.HighLight.DrawRect(), highlightSize);
    EXPECT_EQ(pixelsOf(*scene.HighLight.Image()), highlightPixels);
    EXPECT_EQ(pixelsOf(*scene.Pointer.Image()), pointerPixels);
    EXPECT_EQ(pixelsOf(redraw()), first);
}

}  // namespace
}  // namespace guide::navigation
