// What the nine-patch check tells the person who drew a picture, drawn as grids of pixels:
// '.' clear, '#' solid, '+' half transparent, letters opaque colours.
#include <gtest/gtest.h>

#include "fixture.h"
#include "image/ninepatch_check.h"

namespace guide::image::test {
namespace {

std::vector<std::string> faultsOf(const std::vector<std::string>& rows, TNinePatchNeeds needs = {},
                                  gfx::RawFormat format = gfx::RawFormat::Png) {
    const std::string file = fileOf(rows, format);
    gfx::DecodeResult decoded = gfx::Bitmap::decodeMemory(file.data(), file.size());
    if (!decoded.bitmap) {
        return {"(not decoded: " + decoded.error + ")"};
    }
    return ninePatchFaults(*decoded.bitmap, needs);
}

// A sound 7 x 7 nine-patch: the middle stretches, the content is columns and rows 2 to 4.
const std::vector<std::string> kSound = {
    "...#...",  //
    ".rrrrr.",  //
    ".rgggr#",  //
    "#rgggr#",  //
    ".rgggr#",  //
    ".rrrrr.",  //
    "..###..",  //
};

TEST(NinePatchCheck, ASoundPictureHasNoFault) {
    EXPECT_EQ(faultsOf(kSound), std::vector<std::string>{});
    EXPECT_EQ(faultsOf(twelveByTwelve()), std::vector<std::string>{});
}

TEST(NinePatchCheck, EachFaultIsSaidInWords) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        TNinePatchNeeds needs;
        std::vector<std::string> saying;  // words each fault holds, one fault each
    };
    const Case cases[] = {
        {"a picture without its border",
         {"rrrrr", "rgggr", "rgggr", "rrrrr"},
         {},
         {"top-left pixel is not clear (alpha 255)"}},
        {"a clear border without markers",
         {".....", ".rrr.", ".rgr.", ".rrr.", "....."},
         {},
         {"top row (row 0) marks nothing to stretch", "reads its stretch markers from row 1",
          "left column (column 0) marks nothing to stretch",
          "bottom row (row 4) marks no content area",
          "right column (column 4) marks no content area"}},
        {"no content markers",
         {"...#...", ".rrrrr.", ".rgggr.", "#rgggr.", ".rgggr.", ".rrrrr.", "......."},
         {},
         {"bottom row (row 6) marks no content area", "right column (column 6) marks no"}},
        {"no content needed", {"..#..", ".rrr.", "#rgr.", ".rrr.", "....."}, {1, false}, {}},
        {"half transparent markers",
         {"..+#...", ".rrrrr.", ".rgggr#", "#rgggr#", ".rgggr#", ".rrrrr.", "..###.."},
         {},
         {"top row (row 0) has 1 pixels that are neither clear nor solid"}},
        {"two content spans",
         {"...#...", ".rrrrr.", ".rgggr#", "#rgggr#", ".rgggr#", ".rrrrr.", ".#.##.."},
         {},
         {"marks 2 content spans; only the first, columns 1, counts"}},
        {"a corner that is not clear",
         {"...#..#", ".rrrrr.", ".rgggr#", "#rgggr#", ".rgggr#", ".rrrrr.", "..###.."},
         {},
         {"corner pixel (6, 0) is not clear"}},
        {"states of unequal height",
         {"..#..", ".rrr.", "#ggg#", ".bbb.", ".ggg.", ".bbb.", ".rrr.", "..#.."},
         {3, true},
         {"holds 3 states stacked", "(5 rows", "make the file 9 rows high"}},
        {"too small", {"..", ".."}, {}, {"it is 2 x 2 pixels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = faultsOf(c.rows, c.needs);
        // Several expected words may belong to one fault.
        for (const std::string& words : c.saying) {
            bool said = false;
            for (const std::string& fault : faults) {
                said = said || fault.find(words) != std::string::npos;
            }
            EXPECT_TRUE(said) << words << "\n" << ::testing::PrintToString(faults);
        }
        if (c.saying.empty()) {
            EXPECT_EQ(faults, std::vector<std::string>{});
        }
    }
}

TEST(NinePatchCheck, AJpegIsNoNinePatch) {
    if (!gfx::hasEncoder("image/jpeg")) {
        GTEST_SKIP() << "no JPEG encoder here";
    }
    const std::vector<std::string> faults = faultsOf(kSound, {}, gfx::RawFormat::Jpeg);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("it is no PNG"), std::string::npos);
}

}  // namespace
}  // namespace guide::image::test
