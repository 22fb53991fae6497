// The guide's values at the display's scale, and the high-density pictures a guide may ship
// beside its usual ones ("Name@2x.png"), taken from 200 % on.
#include <gtest/gtest.h>

#include "image/fixture.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/display_scale.h"
#include "navigation/overlay/face_pictures.h"
#include "navigation/overlay/pictures.h"
#include "platform/sim/backend.h"

namespace guide::navigation {
namespace {

// A length is its value at 96 DPI times dpi / 96, with halves rounded away from zero on both
// sides: 10 at 120 DPI is 12.5 and becomes 13, -10 becomes -13. Offsets from opposite edges thus
// stay mirror images of each other, which plain truncation or rounding up would break.
TEST(DisplayScale, LengthsScaleAsMulDivRounds) {
    struct Case {
        std::int32_t dpi;
        std::int32_t at96;
        std::int32_t scaled;
    };
    const Case cases[] = {
        {96, 17, 17},  {96, -5, -5},    {120, 10, 13},   {120, -10, -13}, {120, 2, 3},
        {144, 17, 26}, {144, -17, -26}, {144, 1, 2},     {192, 17, 34},   {192, -3, -6},
        {144, 0, 0},   {192, 340, 680}, {120, 340, 425}, {144, 340, 510},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDisplayScale{c.dpi}.length(c.at96), c.scaled) << c.at96 << " at " << c.dpi;
    }
}

// Compares whole parameter blocks, so a value that should stay put (alignment, key colour,
// opacity, visibility) shows up as a mismatch if it gets scaled along with the lengths.
TEST(DisplayScale, ParamsScaleTheirPlacesSizesAndFontsOnly) {
    TParamsCfg at96;
    at96.VerAlign = VABottom;
    at96.HorAlign = HARight;
    at96.X = -18;
    at96.Y = -14;
    at96.Width = 75;
    at96.Height = 30;
    at96.KeyColor = 0xFFFFFF;
    at96.AlphaBlend = 110;
    at96.Margins = {4, 6, -4, -6};
    at96.ExtendRect = {-6, -6, 6, 6};
    at96.Font = TNavFont{"宋体", 12, 0xFF102030u};
    at96.Visible = true;
    struct Case {
        std::int32_t dpi;
        TParamsCfg scaled;
    };
    // Starts from a copy of the 96 DPI block and replaces just what a scale may change; whatever
    // is not assigned here is expected back untouched. At 120 DPI, for example, X is -18 × 1.25 =
    // -22.5, so -23, and Width is 75 × 1.25 = 93.75, so 94.
    auto expected = [&](std::int32_t dpi, std::int32_t x, std::int32_t y, std::int32_t w,
                        std::int32_t h, platform::Rect margins, platform::Rect extend) {
        TParamsCfg p = at96;
        p.X = x;
        p.Y = y;
        p.Width = w;
        p.Height = h;
        p.Margins = margins;
        p.ExtendRect = extend;
        // The font keeps its size of 12 and carries the scale in Dpi instead. Scaling Size as well
        // would apply the scale twice.
        p.Font.Dpi = dpi;
        return Case{dpi, p};
    };
    const Case cases[] = {
        expected(96, -18, -14, 75, 30, {4, 6, -4, -6}, {-6, -6, 6, 6}),
        expected(120, -23, -18, 94, 38, {5, 8, -5, -8}, {-8, -8, 8, 8}),
        expected(144, -27, -21, 113, 45, {6, 9, -6, -9}, {-9, -9, 9, 9}),
        expected(192, -36, -28, 150, 60, {8, 12, -8, -12}, {-12, -12, 12, 12}),
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TDisplayScale{c.dpi}.params(at96), c.scaled) << c.dpi;
    }
    // At 100 % the view is the guide's own values.
    EXPECT_EQ(TDisplayScale{}.params(at96), at96);
}

// Each block below except the mask's gets one value of its own, so a block left out of the scaling
// keeps its 96 DPI number and fails by itself: 340 would stay 340 instead of becoming 510.
TEST(DisplayScale, AFaceScalesEveryParameterBlockAndKeepsItsPictures) {
    TContentCfg at96;
    at96.MessageBoxImage = "Guide\\Image\\MessageBox.png";
    at96.ProgressFormat = "{step} / {steps}";
    at96.MessageParams.Width = 340;
    at96.TitleParams.ExtendRect = {0, 2, 0, 0};
    at96.ScrollBarParams.ExtendRect = {0, 0, 20, 0};
    at96.ProgressParams.Font.Size = 9;
    at96.HighLightParams.Width = 40;
    at96.PointerParams.Margins = {0, 4, 0, 4};
    const TContentCfg scaled = TDisplayScale{144}.face(at96);
    EXPECT_EQ(scaled.MessageBoxImage, at96.MessageBoxImage);
    EXPECT_EQ(scaled.ProgressFormat, at96.ProgressFormat);
    EXPECT_EQ(scaled.MessageParams.Width, 510);
    EXPECT_EQ(scaled.TitleParams.ExtendRect, (platform::Rect{0, 3, 0, 0}));
    EXPECT_EQ(scaled.ScrollBarParams.ExtendRect, (platform::Rect{0, 0, 30, 0}));
    EXPECT_EQ(scaled.ProgressParams.Font, (TNavFont{"", 9, 0, 144}));
    EXPECT_EQ(scaled.HighLightParams.Width, 60);
    EXPECT_EQ(scaled.PointerParams.Margins, (platform::Rect{0, 6, 0, 6}));
    // Nothing was set in the mask's block, so the DPI of its font is what shows that this block
    // was scaled too.
    EXPECT_EQ(scaled.MaskParams.Font.Dpi, 144);
    EXPECT_EQ(TDisplayScale{}.face(at96), at96);
}

// Simulated files for the picture tests: the pointer and the button have a double beside them, the
// message box deliberately has none and stands for the fallback. The paths must match the names
// that the code under test derives by putting @2x before the extension.
class HighDensityFiles : public ::testing::Test {
  protected:
    static constexpr const char* kPointer = "C:\\App\\Guide\\Image\\Pointer.png";
    static constexpr const char* kPointer2x = "C:\\App\\Guide\\Image\\Pointer@2x.png";
    static constexpr const char* kBox = "C:\\App\\Guide\\Image\\MessageBox.png";
    static constexpr const char* kButton = "C:\\App\\Guide\\Image\\button.png";
    static constexpr const char* kButton2x = "C:\\App\\Guide\\Image\\button@2x.png";

    HighDensityFiles() {
        // Opaque corners: usual pictures, no nine-patch markers. The picture class leaves three
        // pixels of a file out each way: the high-density pictures are 2 × W - 3 by 2 × H - 3.
        files().addFile(kPointer, image::test::fileOf(image::test::filled(40, 30, 'r')));
        // 77 × 57 renders as 74 × 54, exactly twice the 37 × 27 of the usual picture, so both
        // files give the same size at 96 DPI without a rounding remainder.
        files().addFile(kPointer2x, image::test::fileOf(image::test::filled(77, 57, 'r')));
        files().addFile(kBox, image::test::fileOf(image::test::filled(50, 50, 'r')));
        files().addFile(kButton, image::test::fileOf(image::test::filled(76, 91, 'r')));
        // The usual strip renders 73 × 88, which holds three states of 29 rows; this one renders
        // 146 × 176, which holds three of 58, twice as many.
        files().addFile(kButton2x, image::test::fileOf(image::test::filled(149, 179, 'r')));
    }
    platform::sim::SimFiles& files() { return sim->simFiles(); }

    std::unique_ptr<platform::sim::SimPlatform> sim = platform::sim::createPlatform();
    TReporter reporter;
};

// The choice returns the path together with its density, 2 for a double and 1 otherwise. The limit
// includes 192 DPI itself, and beyond it the density stays 2: at 288 DPI the rest is left to
// resampling.
TEST_F(HighDensityFiles, AreTakenFrom200PercentOnWhereTheyExist) {
    struct Case {
        std::int32_t dpi;
        const char* path;
        TPictureFile chosen;
    };
    const Case cases[] = {
        {96, kPointer, {kPointer, 1}},
        {120, kPointer, {kPointer, 1}},
        {144, kPointer, {kPointer, 1}},
        {192, kPointer, {kPointer2x, 2}},
        {288, kPointer, {kPointer2x, 2}},
        // None beside it: the usual one, at every scale.
        {192, kBox, {kBox, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureFileAt(sim->files(), c.path, TDisplayScale{c.dpi}), c.chosen)
            << c.path << " at " << c.dpi;
    }
}

TEST_F(HighDensityFiles, AFacePicturesSizeAt96DpiCountsTwoOfItsPixelsAsOne) {
    TFacePictures face(sim->files(), sim->system(), reporter);
    TContentCfg content;
    content.PointerImage = kPointer;
    content.MessageBoxImage = kBox;
    struct Case {
        std::int32_t dpi;
        std::int32_t originWidth;
        TPictureAt96 pointer;
    };
    // A usual 40 × 30 picture renders 37 × 27; its double renders 74 × 54, which is the usual
    // picture's 37 × 27 at 96 DPI.
    const Case cases[] = {
        {144, 40, {1, 37, 27}},
        {192, 77, {2, 37, 27}},
        {144, 40, {1, 37, 27}},
    };
    for (const Case& c : cases) {
        // The scale has to be set before the reload, since it decides which file is read. One
        // object runs through all the cases, so the last one also checks the way back from the
        // double to the usual picture.
        face.useScale(TDisplayScale{c.dpi});
        face.reload(content);
        ASSERT_NE(face.pointer().OriginImage(), nullptr) << c.dpi;
        EXPECT_EQ(face.pointer().OriginImage()->width(), c.originWidth) << c.dpi;
        EXPECT_EQ(face.at96().Pointer, c.pointer) << c.dpi;
        // The message box has no picture of high density.
        EXPECT_EQ(face.messageBox().OriginImage()->width(), 50) << c.dpi;
        EXPECT_EQ(face.at96().MessageBox.Density, 1) << c.dpi;
    }
    // A picture without a double is a normal case and must not leave an error behind.
    EXPECT_EQ(reporter.lastError(), "");
}

// A change of scale across 200 % loads the pictures again; one without a double is the same
// picture, still at the size the last layout gave it, and its size at 96 DPI stays its own.
TEST_F(HighDensityFiles, APictureLoadedAgainAtAnotherScaleKeepsItsOwnSizeAt96Dpi) {
    TFacePictures face(sim->files(), sim->system(), reporter);
    TContentCfg content;
    content.PointerImage = kPointer;
    content.MessageBoxImage = kBox;
    face.useScale(TDisplayScale{144});
    face.reload(content);
    const TPictureAt96 box = face.at96().MessageBox;
    EXPECT_EQ(box, (TPictureAt96{1, 47, 47}));
    // Every step crosses 200 %, starting from 144, so each one loads the pictures again.
    for (const std::int32_t dpi : {192, 96, 192, 144}) {
        // Plays the part of a layout that stretched the box before the scale changes: at 192 DPI
        // to 47 × 2 + 100 = 194. A size at 96 DPI taken from the current width instead of the
        // picture's own would drift with each round.
        face.messageBox().SetWidth(TDisplayScale{dpi}.length(box.Width) + 100);
        face.useScale(TDisplayScale{dpi});
        EXPECT_EQ(face.at96().MessageBox, box) << dpi;
        EXPECT_EQ(face.at96().Pointer, (TPictureAt96{dpi >= 192 ? 2 : 1, 37, 27})) << dpi;
    }
}

TEST_F(HighDensityFiles, OneThatDoesNotDecodeGivesWayToTheUsualPicture) {
    // Puts undecodable bytes under the double's name, so the file exists and is chosen first, but
    // fails on loading.
    files().addFile(kPointer2x, "not a picture");
    image::TGdipImage picture(&sim->system());
    TPictureAt96 at96;
    ASSERT_TRUE(loadPictureAt(sim->files(), picture, kPointer, TDisplayScale{192}, at96));
    EXPECT_EQ(picture.OriginImage()->width(), 40);
    // The density must fall back to 1 together with the picture; left at 2, the usual picture
    // would be drawn at half its proper size.
    EXPECT_EQ(at96, (TPictureAt96{1, 37, 27}));
}

TEST_F(HighDensityFiles, ButtonsTakeTheirsAndCountTheirSizesAt96Dpi) {
    TButtons buttons(sim->files(), sim->system(), "C:\\App\\", [] { return false; });
    TButtonState configured;
    configured.Action = "ACNext";
    configured.ImageFile = kButton;
    for (const std::int32_t dpi : {96, 144, 192}) {
        // Also reaches the buttons added in earlier rounds, not just the one created next.
        buttons.useScale(TDisplayScale{dpi});
        const auto button = buttons.create(configured, 12);
        ASSERT_TRUE(button) << dpi;
        // A strip of three state images: 73 × 29 at 96 DPI from either picture.
        EXPECT_EQ(button->Image->OriginImage()->width(), dpi >= 192 ? 149 : 76) << dpi;
        EXPECT_EQ(button->BlockWidth, 73) << dpi;
        EXPECT_EQ(button->BlockHeight, 29) << dpi;
        // The configuration gives no width, so the button takes that of one state image, in 96 DPI
        // units even at 192. Scaled there it is 146, the width the double renders.
        EXPECT_EQ(button->Params.Width, 73) << dpi;
        EXPECT_EQ(button->Params.Height, 29) << dpi;
        // Whose pixels the redraw scales its fixed parts by.
        EXPECT_EQ(button->ImageDensity, dpi >= 192 ? 2 : 1) << dpi;
        buttons.add(button);
    }
    // Back below 200 %: every button takes its usual picture again.
    buttons.useScale(TDisplayScale{144});
    for (const auto& button : buttons.list()) {
        EXPECT_EQ(button->Image->OriginImage()->width(), 76);
        EXPECT_EQ(button->BlockWidth, 73);
        EXPECT_EQ(button->BlockHeight, 29);
        EXPECT_EQ(button->ImageDensity, 1);
    }
}

// The factor is dpi / 96 / density: 240 DPI with a double gives 2.5 / 2 = 1.25. The expected
// factors are all exact in binary, which is why comparing doubles with EXPECT_EQ works here.
TEST(DisplayScale, APictureIsDrawnAtTheScaleOverItsDensity) {
    struct Case {
        std::int32_t dpi;
        std::int32_t density;
        double scale;
    };
    // 1 where nothing is resampled: a usual picture at 100 %, a high-density one at 200 %.
    for (const Case c :
         {Case{96, 1, 1.0}, Case{120, 1, 1.25}, Case{144, 1, 1.5}, Case{168, 1, 1.75},
          Case{192, 1, 2.0}, Case{192, 2, 1.0}, Case{240, 2, 1.25}, Case{288, 2, 1.5}}) {
        EXPECT_EQ(TDisplayScale{c.dpi}.pictureScale(c.density), c.scale) << c.dpi;
        // The same factor asked of a loaded picture, which supplies its own density; the 10 × 10
        // size has no influence on it.
        EXPECT_EQ((TPictureAt96{c.density, 10, 10}.partScale(TDisplayScale{c.dpi})), c.scale)
            << c.dpi;
    }
}

}  // namespace
}  // namespace guide::navigation
