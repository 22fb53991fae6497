// The geometry of the overlay: rectangles, the highlight, the pointer and the message box, over
// target positions in every quarter of the frame, at its centre and near every edge.
#include <gtest/gtest.h>

#include <limits>

#include "navigation/overlay/layout.h"
#include "navigation/overlay/layout_print.h"

namespace guide::navigation {
namespace {

TParamsCfg sized(TVerAlign ver, THorAlign hor, std::int32_t x, std::int32_t y, std::int32_t w,
                 std::int32_t h) {
    TParamsCfg p;
    p.VerAlign = ver;
    p.HorAlign = hor;
    p.X = x;
    p.Y = y;
    p.Width = w;
    p.Height = h;
    return p;
}

TEST(RectOperations, ShiftEdgesAddsOrSubtractsEachEdge) {
    platform::Rect edges{10, 20, 30, 40};
    shiftEdges(edges, platform::Rect{1, 2, 3, 4}, true);
    EXPECT_EQ(edges, (platform::Rect{11, 22, 33, 44}));
    shiftEdges(edges, platform::Rect{1, 2, 3, 4}, false);
    EXPECT_EQ(edges, (platform::Rect{10, 20, 30, 40}));

    platform::Box rect{10, 20, 30, 40};
    shiftEdges(rect, platform::Rect{1, 2, 3, 4}, true);
    EXPECT_EQ(rect, (platform::Box{11, 22, 33, 44}));

    moveRect(edges, -5, 7);
    EXPECT_EQ(edges, (platform::Rect{5, 27, 25, 47}));
}

// Values at the ends of 32 bits, from a guide file or a host, stop at those ends instead of
// wrapping round (the sanitizer build checks that nothing overflows on the way).
TEST(RectOperations, SumsBeyond32BitsStopAtTheirEnds) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    platform::Rect edges{kMax - 1, kMin + 1, 0, kMin};
    shiftEdges(edges, platform::Rect{10, 10, kMin, kMin}, true);
    EXPECT_EQ(edges, (platform::Rect{kMax, kMin + 11, kMin, kMin}));
    shiftEdges(edges, platform::Rect{kMin, 0, kMin, 0}, false);
    EXPECT_EQ(edges, (platform::Rect{kMax, kMin + 11, 0, kMin}));

    platform::Box placed;
    placeInContainer(placed, platform::Box{kMax, kMax, kMax, kMax},
                     sized(VABottom, HARight, kMax, kMax, kMin, kMin));
    EXPECT_EQ(placed.x, kMax);
    EXPECT_EQ(placed.y, kMax);

    const TPictureMetrics picture{kMax, kMax, kMax, kMax, platform::Rect{kMin, kMin, kMax, kMax}};
    const THighLightPlacement light = placeHighLight(picture, platform::Box{kMax, kMin, kMax, kMin},
                                                     platform::Rect{kMin, kMin, kMax, kMax});
    EXPECT_EQ(light.Position, (platform::Point{kMax, kMin}));
    const platform::Box frame{0, 0, 1920, 1080};
    const TPointerPlacement pointer =
        placePointer(platform::Rect{kMin, kMin, kMax, kMax}, kMax, frame,
                     platform::Box{kMax, kMax, kMax, kMax}, nullptr);
    const TMessageBoxPlacement box = placeMessageBox(
        picture, platform::Rect{kMin, kMax, kMin, kMax}, frame,
        platform::Box{kMax, kMax, kMax, kMax}, pointer.Rect,
        TBoxRoom{platform::Rect{kMin, kMin, kMax, kMax}, platform::Rect{kMin, kMin, kMax, kMax}});
    EXPECT_LE(box.ContentBox.left, kMax);
    platform::Box container;
    ASSERT_TRUE(buttonContainer(RCMsgArea, frame, box.Rect, platform::Rect{kMin, kMin, kMax, kMax},
                                container));
    EXPECT_EQ(container.width, kMax);
}

TEST(RectOperations, PlaceInContainerAlignsOnEachAxis) {
    struct Case {
        TVerAlign ver;
        THorAlign hor;
        std::int32_t x, y;
        platform::Box expected;
    };
    const platform::Box container{10, 20, 201, 101};
    const Case cases[] = {
        {VATop, HALeft, 3, 4, {13, 24, 21, 11}},
        // Halves truncate: 101 div 2 - 11 div 2 = 45, 201 div 2 - 21 div 2 = 90.
        {VAMid, HAMid, 0, 0, {100, 65, 21, 11}},
        {VABottom, HARight, 0, 0, {190, 110, 21, 11}},
        // The bottom edge 10 pixels above the container's bottom edge.
        {VABottom, HALeft, 0, -10, {10, 100, 21, 11}},
        // Alignments outside the three keep the coordinate.
        {TVerAlign(3), THorAlign(7), 50, 50, {-1, -2, 21, 11}},
    };
    for (const Case& c : cases) {
        platform::Box rect{-1, -2, 0, 0};
        placeInContainer(rect, container, sized(c.ver, c.hor, c.x, c.y, 21, 11));
        EXPECT_EQ(rect, c.expected) << int(c.ver) << "/" << int(c.hor);
    }
}

TEST(RectOperations, ApplyLightAreaPlacesInTheTargetOrTheFrame) {
    const platform::Box frame{100, 200, 1000, 800};
    const TParamsCfg area = sized(VAMid, HAMid, 0, 0, 40, 20);
    struct Case {
        platform::Box target;
        TParamsCfg params;
        platform::Box expected;
    };
    const Case cases[] = {
        {{100, 100, 60, 60}, area, {110, 120, 40, 20}},
        // Without a target in both directions the area goes into the frame.
        {{0, 0, 0, 0}, area, {480, 390, 40, 20}},
        // One direction is enough to keep the target as the container.
        {{100, 100, 0, 60}, area, {80, 120, 40, 20}},
        // An area without a size changes nothing.
        {{100, 100, 60, 60}, sized(VAMid, HAMid, 0, 0, 0, 20), {100, 100, 60, 60}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(placeLightArea(c.target, frame, c.params), c.expected);
    }
}

TEST(HighLight, ContentAreaCoversTheGrownTarget) {
    TPictureMetrics picture;
    picture.Width = 30;
    picture.Height = 30;
    picture.Content = platform::Rect{5, 5, 25, 25};
    const platform::Box target{100, 100, 50, 20};
    const THighLightPlacement placed =
        placeHighLight(picture, target, platform::Rect{-3, -3, 3, 3});
    EXPECT_EQ(placed, (THighLightPlacement{66, 36, {92, 92}}));
    // The content area starts 3 pixels outside the target and is 6 pixels larger.
    EXPECT_EQ(placed.Position.x + picture.Content.left, target.x - 3);
    EXPECT_EQ(placed.Width - (picture.Width - 20), target.width + 6);
}

// A 1000 × 800 frame, a pointer with a 40 × 30 content area at (1, 1) and a message box whose
// content box is 300 wide: its column runs from 345 to 650.
const platform::Box kFrame{100, 200, 1000, 800};
const platform::Rect kPointerContent{1, 1, 41, 31};
constexpr std::int32_t kBoxContentWidth = 300;

TEST(Pointer, PlacementOverTargetPositions) {
    struct Case {
        const char* where;
        platform::Box target;
        platform::Rect rect;
        platform::Point position;
        bool mirrorX, mirrorY;
    };
    const Case cases[] = {
        // Hangs right and down from the bottom centre, slid toward the column by at most the
        // distance to the target's right edge.
        {"upper left", {100, 100, 50, 20}, {150, 120, 190, 150}, {149, 119}, false, false},
        {"upper right", {800, 100, 50, 20}, {800, 120, 760, 150}, {759, 119}, true, false},
        {"lower left", {100, 600, 50, 20}, {150, 600, 190, 570}, {149, 569}, false, true},
        {"lower right", {800, 600, 50, 20}, {800, 600, 760, 570}, {759, 569}, true, true},
        // Strict comparisons: centre plus half the pointer exactly on the frame's centre stays.
        {"centre", {460, 380, 40, 10}, {480, 390, 520, 420}, {479, 389}, false, false},
        {"past centre", {461, 381, 40, 10}, {481, 381, 441, 351}, {440, 350}, true, true},
        {"left edge", {0, 300, 10, 10}, {10, 310, 50, 340}, {9, 309}, false, false},
        {"right edge", {990, 300, 10, 10}, {990, 310, 950, 340}, {949, 309}, true, false},
        {"top edge", {300, 0, 10, 10}, {305, 10, 345, 40}, {304, 9}, false, false},
        {"bottom edge", {300, 790, 10, 10}, {305, 790, 345, 760}, {304, 759}, false, true},
    };
    for (const Case& c : cases) {
        const TPointerPlacement placed =
            placePointer(kPointerContent, kBoxContentWidth, kFrame, c.target, nullptr);
        EXPECT_EQ(placed.Rect, c.rect) << c.where;
        EXPECT_EQ(placed.Position, c.position) << c.where;
        EXPECT_EQ(placed.MirrorX, c.mirrorX) << c.where;
        EXPECT_EQ(placed.MirrorY, c.mirrorY) << c.where;
    }
}

TEST(Pointer, StepMarginsAdjustTheTarget) {
    const platform::Rect margins{2, 3, 4, 5};
    const TPointerPlacement placed = placePointer(kPointerContent, kBoxContentWidth, kFrame,
                                                  platform::Box{100, 100, 50, 20}, &margins);
    // The target counts as (102, 103, 54, 25).
    EXPECT_EQ(placed.Rect, (platform::Rect{156, 128, 196, 158}));
    EXPECT_EQ(placed.Position, (platform::Point{155, 127}));
}

// A message box picture of 320 × 200 whose content box (10, 20)-(310, 180) is 300 × 160.
TPictureMetrics messageBoxPicture() {
    TPictureMetrics picture;
    picture.Width = picture.ImageWidth = 320;
    picture.Height = picture.ImageHeight = 200;
    picture.Content = platform::Rect{10, 20, 310, 180};
    return picture;
}

// The room of a box in kFrame with no screen beyond it, leaving a highlight of 8 pixels around
// the target clear.
TBoxRoom roomIn(const platform::Box& frame, const platform::Box& target) {
    return TBoxRoom{platform::Rect{0, 0, frame.width, frame.height},
                    platform::Rect{target.x - 8, target.y - 8, target.x + target.width + 8,
                                   target.y + target.height + 8}};
}

TEST(MessageBox, PlacementFromThePointer) {
    struct Case {
        const char* what;
        platform::Box target;
        platform::Rect pointer;
        platform::Rect contentBox;
    };
    const Case cases[] = {
        {"no target: centred", {0, 0, 0, 0}, {150, 120, 190, 150}, {350, 320, 650, 480}},
        // The content box starts at the far end of a pointer that goes right and down...
        {"upper left", {100, 100, 50, 20}, {150, 120, 190, 150}, {190, 150, 490, 310}},
        // ...and ends at the far end of a mirrored one.
        {"lower right", {800, 600, 50, 20}, {800, 600, 760, 570}, {460, 410, 760, 570}},
        // Moved both ways and out of the frame: pulled back with the picture's gaps, still below
        // the pointer.
        {"pulled inside", {500, 100, 20, 10}, {510, 110, 750, 150}, {690, 150, 990, 310}},
        // Moved one way only, out of the frame: pulled back all the same.
        {"moved down only", {290, 590, 10, 10}, {300, 600, 350, 760}, {350, 620, 650, 780}},
        // Moved right only: pulled back onto the highlight, it goes below it instead.
        {"moved right only", {840, 290, 10, 10}, {850, 300, 910, 320}, {690, 328, 990, 488}},
        // Pulled back onto the pointer: it goes left of the pointer and the highlight instead.
        {"pulled onto the pointer", {880, 600, 20, 10}, {890, 610, 940, 760}, {562, 620, 862, 780}},
    };
    for (const Case& c : cases) {
        const TMessageBoxPlacement placed =
            placeMessageBox(messageBoxPicture(), platform::Rect{}, kFrame, c.target, c.pointer,
                            roomIn(kFrame, c.target));
        EXPECT_EQ(placed.ContentBox, c.contentBox) << c.what;
        const platform::Rect pos{c.contentBox.left - 10, c.contentBox.top - 20, c.contentBox.right,
                                 c.contentBox.bottom};
        EXPECT_EQ(placed.Pos, pos) << c.what;
        EXPECT_EQ(placed.Rect, (platform::Box{pos.left, pos.top, 320, 200})) << c.what;
    }
}

// A form too small for the box beside its target: the box goes beyond the form where the screen
// has room, and only without room is it pulled onto the target.
TEST(MessageBox, ATargetFillingTheFrameIsLeftClearWhereTheScreenHasRoom) {
    const platform::Box form{120, 120, 480, 380};
    const platform::Box area{110, 145, 260, 90};
    // The pointer goes up and to the left from the area's top.
    const platform::Rect pointer{240, 145, 200, 97};
    struct Case {
        const char* what;
        platform::Rect screen;
        platform::Rect contentBox;
    };
    const Case cases[] = {
        {"room above the form", {-120, -120, 1800, 960}, {-100, -63, 200, 97}},
        // Room only below and to the right: the nearest clear place is below the highlight.
        {"room below the form", {0, 0, 1800, 960}, {10, 263, 310, 423}},
        {"no room beyond the form", {0, 0, 480, 380}, {10, 20, 310, 180}},
    };
    for (const Case& c : cases) {
        TBoxRoom room = roomIn(form, area);
        room.Screen = c.screen;
        const TMessageBoxPlacement placed =
            placeMessageBox(messageBoxPicture(), platform::Rect{}, form, area, pointer, room);
        EXPECT_EQ(placed.ContentBox, c.contentBox) << c.what;
    }
}

TEST(MessageBox, MarginsShrinkTheContentBox) {
    const TMessageBoxPlacement placed =
        placeMessageBox(messageBoxPicture(), platform::Rect{4, 6, -4, -6}, kFrame, platform::Box{},
                        platform::Rect{}, roomIn(kFrame, platform::Box{}));
    EXPECT_EQ(placed.ContentBox, (platform::Rect{354, 326, 646, 474}));
    EXPECT_EQ(placed.Pos, (platform::Rect{340, 300, 646, 474}));
}

TEST(Buttons, LayoutPlacesEachInItsContainer) {
    auto button = [](TButtonContainer container, bool system) {
        auto b = std::make_shared<TButtonState>();
        b->Container = container;
        b->System = system;
        b->Left = b->Top = -7;
        b->Params = sized(VABottom, HARight, -5, -5, 20, 10);
        return b;
    };
    std::vector<std::shared_ptr<TButtonState>> buttons = {
        button(RCForm, false), button(RCMsgBox, false), button(RCMsgArea, false),
        button(TButtonContainer(3), false), button(RCForm, true)};
    layoutButtons(buttons, kFrame, platform::Box{300, 200, 320, 200},
                  platform::Rect{310, 220, 610, 380});
    const platform::Point expected[] = {{975, 785}, {595, 385}, {585, 365}, {-7, -7}, {-7, -7}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ((platform::Point{buttons[i]->Left, buttons[i]->Top}), expected[i]) << i;
    }
    EXPECT_EQ(buttons[0]->Width, 20);
    EXPECT_EQ(buttons[0]->Height, 10);
}

}  // namespace
}  // namespace guide::navigation
