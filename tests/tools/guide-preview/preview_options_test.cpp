#include "preview_options.h"

#include <gtest/gtest.h>

#include "guide_preview.h"
#include "neutral_desktop.h"

namespace guide::preview {
namespace {

TEST(PreviewOptions, ReadsEveryOptionInAnyOrder) {
    TPreviewOptions options;
    std::string error;
    ASSERT_TRUE(parsePreviewOptions({"--size", "800x600", "G.xml", "--out", "pictures", "--target",
                                     "-5,10,120,40", "--icon", "Recycle Bin=4,4,76,86", "--icon",
                                     "a=b=1,2,3,4", "--background", "desk.png", "--dpi", "144"},
                                    options, error))
        << error;
    EXPECT_EQ(options.Guide, "G.xml");
    EXPECT_EQ(options.OutDir, "pictures");
    EXPECT_EQ(options.Background, "desk.png");
    EXPECT_EQ(options.Size, (TScreenSize{800, 600}));
    EXPECT_EQ(options.Target, (platform::Box{-5, 10, 120, 40}));
    const std::vector<TIconPlacement> icons = {{"Recycle Bin", {4, 4, 76, 86}},
                                               {"a=b", {1, 2, 3, 4}}};
    EXPECT_EQ(options.Icons, icons);
    EXPECT_EQ(options.Dpi, 144);
    EXPECT_FALSE(options.Help);
}

TEST(PreviewOptions, LeavesWhatIsNotGivenToTheDefaults) {
    TPreviewOptions options;
    std::string error;
    ASSERT_TRUE(parsePreviewOptions({"G.xml", "--out", "o"}, options, error)) << error;
    EXPECT_TRUE(options.Background.empty());
    EXPECT_FALSE(options.Size);
    EXPECT_FALSE(options.Target);
    EXPECT_TRUE(options.Icons.empty());
    EXPECT_EQ(options.Dpi, 96);
}

TEST(PreviewOptions, AsksForHelp) {
    TPreviewOptions options;
    std::string error;
    ASSERT_TRUE(parsePreviewOptions({"--help"}, options, error));
    EXPECT_TRUE(options.Help);
}

TEST(PreviewOptions, RefusesMalformedArgumentsWithAMessageSayingWhy) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "which guide?"},
        {{"--out", "o"}, "which guide?"},
        {{"G.xml"}, "--out DIR is needed"},
        {{"G.xml", "--out"}, "--out needs a value"},
        {{"G.xml", "--out", ""}, "--out needs a value that is not empty"},
        {{"G.xml", "--out", "a", "--out", "b"}, "--out is given twice"},
        {{"G.xml", "H.xml", "--out", "o"}, "one guide at a time"},
        {{"G.xml", "--out", "o", "--zoom", "2"}, "unknown option --zoom"},
        {{"G.xml", "--out", "o", "--background"}, "--background needs a value"},
        {{"G.xml", "--out", "o", "--size"}, "--size needs a value"},
        {{"G.xml", "--out", "o", "--size", "800"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "800x"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "0x600"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "-800x600"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "800X600"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "800x600x2"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "99999x600"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "16384x16384"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", " 800x600"}, "--size wants WxH"},
        {{"G.xml", "--out", "o", "--size", "1x1", "--size", "2x2"}, "--size is given twice"},
        {{"G.xml", "--out", "o", "--dpi"}, "--dpi needs a value"},
        {{"G.xml", "--out", "o", "--dpi", "95"}, "--dpi wants a whole number from 96 to 480"},
        {{"G.xml", "--out", "o", "--dpi", "481"}, "--dpi wants a whole number from 96 to 480"},
        {{"G.xml", "--out", "o", "--dpi", "1.5"}, "--dpi wants a whole number from 96 to 480"},
        {{"G.xml", "--out", "o", "--dpi", "150%"}, "--dpi wants a whole number from 96 to 480"},
        {{"G.xml", "--out", "o", "--target", "1,2,3"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,2,3,4,5"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,2,0,4"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,2,3,-4"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,,3,4"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,2,3,4x"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "+1,2,3,4"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,2,3,99999999999"}, "--target wants X,Y,W,H"},
        {{"G.xml", "--out", "o", "--target", "1,2,3,4", "--target", "1,2,3,4"},
         "--target is given twice"},
        {{"G.xml", "--out", "o", "--icon", "Bin"}, "--icon wants CAPTION=X,Y,W,H"},
        {{"G.xml", "--out", "o", "--icon", "=1,2,3,4"}, "--icon wants CAPTION=X,Y,W,H"},
        {{"G.xml", "--out", "o", "--icon", "Bin=1,2,3"}, "--icon wants CAPTION=X,Y,W,H"},
        {{"G.xml", "--out", "o", "--icon", "Bin=1,2,3,0"}, "--icon wants CAPTION=X,Y,W,H"},
        {{"G.xml", "--out", "o", "--icon"}, "--icon needs a value"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args) {
            joined += "[" + arg + "]";
        }
        SCOPED_TRACE(joined);
        TPreviewOptions options;
        std::string error;
        EXPECT_FALSE(parsePreviewOptions(c.args, options, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(PictureName, NumbersTheStepsSoThatTheyListInOrder) {
    const struct {
        std::size_t position;
        std::size_t count;
        const char* id;
        const char* name;
    } cases[] = {
        {0, 3, "Welcome", "01-Welcome.png"},
        {9, 10, "Last", "10-Last.png"},
        {4, 120, "Middle", "005-Middle.png"},
        {0, 1, "a/b\\c:d*e?f\"g<h>i|j", "01-a_b_c_d_e_f_g_h_i_j.png"},
        {0, 1, "tab\there", "01-tab_here.png"},
        {0, 1, "ends. ", "01-ends__.png"},
        {0, 1, "回收站", "01-回收站.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pictureName(c.position, c.count, c.id), c.name);
    }
}

TEST(IconLayout, KeepsThePlacedIconsAndPutsTheOthersInAColumn) {
    const std::vector<TIconPlacement> placed = {{"Placed", {500, 300, 60, 70}}};
    const std::vector<TIconPlacement> icons =
        layOutIcons({"First", "Placed", "Second", "First", ""}, placed, TScreenSize{1920, 1080},
                    TDesktopMetrics{});
    const std::vector<TIconPlacement> expected = {
        {"Placed", {500, 300, 60, 70}},
        {"First", {kIconOrigin, kIconOrigin, kIconCellWidth, kIconCellHeight}},
        {"Second", {kIconOrigin, kIconOrigin + kIconRowStep, kIconCellWidth, kIconCellHeight}},
    };
    EXPECT_EQ(icons, expected);
}

TEST(IconLayout, StartsTheNextColumnWhenTheWorkAreaIsFull) {
    // A work area of 300 - 40 pixels holds two cells of a column.
    const std::vector<TIconPlacement> icons =
        layOutIcons({"A", "B", "C"}, {}, TScreenSize{400, 300}, TDesktopMetrics{});
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[1].Rect.x, kIconOrigin);
    EXPECT_EQ(icons[1].Rect.y, kIconOrigin + kIconRowStep);
    EXPECT_EQ(icons[2].Rect.x, kIconOrigin + kIconColumnStep);
    EXPECT_EQ(icons[2].Rect.y, kIconOrigin);
    for (const TIconPlacement& icon : icons) {
        EXPECT_LE(icon.Rect.y + icon.Rect.height, 300 - kTaskbarHeight) << icon.Caption;
    }
}

// A shell that knows the scale lays its icons out that much larger; the author's places are the
// screen's pixels and stay.
TEST(IconLayout, GrowsWithTheDisplaysScaleAndKeepsThePlacedIcons) {
    const std::vector<TIconPlacement> placed = {{"Placed", {500, 300, 60, 70}}};
    const std::vector<TIconPlacement> icons =
        layOutIcons({"A", "B", "C"}, placed, TScreenSize{1920, 400}, TDesktopMetrics::atDpi(144));
    // A work area of 400 - 60 pixels holds two cells of 129 every 150.
    const std::vector<TIconPlacement> expected = {
        {"Placed", {500, 300, 60, 70}},
        {"A", {15, 15, 114, 129}},
        {"B", {15, 165, 114, 129}},
        {"C", {150, 15, 114, 129}},
    };
    EXPECT_EQ(icons, expected);
    EXPECT_EQ(TDesktopMetrics::atDpi(96).IconCellWidth, kIconCellWidth);
    EXPECT_EQ(TDesktopMetrics::atDpi(192).TaskbarHeight, 2 * kTaskbarHeight);
}

}  // namespace
}  // namespace guide::preview
