// The message box's texts on the simulated font (12 points: lines of 16 pixels, characters of 8):
// title and text rectangles, the visible-line rule, scrolling and the thumb.
#include <gtest/gtest.h>

#include "navigation/overlay/layout_print.h"
#include "navigation/overlay/text_paging.h"
#include "platform/sim/text_metrics.h"

namespace guide::navigation {
namespace {

std::string numberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += (i > 1 ? "\r\n" : "") + std::to_string(i);
    }
    return text;
}

TNavFont font(std::int32_t size) {
    return TNavFont{"宋体", size, 0xFF000000};
}

class TextLayoutTest : public ::testing::Test {
  protected:
    TextLayoutTest() {
        face_.TitleParams.Font = font(12);
        face_.MessageParams.Font = font(12);
        face_.MessageParams.Margins = platform::Rect{10, 10, 10, 10};
        pageUp_.Width = pageUp_.Height = 16;
        pageDown_.Width = pageDown_.Height = 16;
        pagePos_.Width = 12;
        pagePos_.Height = 20;
    }

    // Margins move the content box as placeMessageBox places it (each edge by its value), and
    // the text rectangle takes the move back: (90, 90)-(390, 290) without a title.
    void layOut(const std::string& title, const std::string& text) {
        layout_.layout(platform::Rect{100, 100, 400, 300}, face_, title, text, metrics_, pageUp_,
                       pageDown_, pagePos_);
    }

    // Wraps count lines into a text rectangle avail pixels high.
    void wrapLines(int count, std::int32_t avail, std::int32_t fontSize = 12) {
        layout_.TextRect = platform::Rect{0, 50, 200, 50 + avail};
        layout_.wrapText(metrics_, font(fontSize), 200, numberedLines(count));
    }

    platform::sim::SimTextMetrics metrics_;
    TContentCfg face_;
    TButtonState pageUp_, pageDown_, pagePos_;
    TTextPaging layout_;
};

TEST_F(TextLayoutTest, TitleAndTextRectangles) {
    layOut("Title", "Some text");
    EXPECT_EQ(layout_.TopLine, 0);
    EXPECT_EQ(layout_.TitleRect, (platform::Rect{90, 90, 390, 106}));
    EXPECT_EQ(layout_.TitleLines, std::vector<std::string>{"Title"});
    EXPECT_EQ(layout_.TextRect, (platform::Rect{90, 107, 390, 290}));
    EXPECT_EQ(layout_.AllLines, std::vector<std::string>{"Some text"});
    EXPECT_EQ(layout_.VisibleLines, layout_.AllLines);
    EXPECT_FALSE(layout_.scrollable());

    // A title of two lines (300 pixels hold 37 characters) pushes the text down by two lines.
    layOut(std::string(40, 'T'), "");
    EXPECT_EQ(layout_.TitleRect, (platform::Rect{90, 90, 390, 122}));
    EXPECT_EQ(layout_.TextRect.top, 123);
    EXPECT_EQ(layout_.LineCount, 0);
    EXPECT_EQ(layout_.VisibleLineCount, 0);
}

// The title does not scroll: of a very long one, only the lines that reach into the box are laid
// out; a text below it keeps a line of its own.
TEST_F(TextLayoutTest, ALongTitleIsLaidOutOnlyAsFarAsTheBoxShowsIt) {
    std::string title;
    for (int i = 0; i < 20000; ++i) {
        title += "word ";
    }
    layOut(title, "");
    // 200 pixels from the title's top to the box's bottom hold 12.5 lines of 16 pixels.
    EXPECT_EQ(layout_.TitleLines.size(), 13u);
    EXPECT_EQ(layout_.TitleLines[12], "word word word word word word word ");
    EXPECT_EQ(layout_.TitleRect.bottom, 90 + 13 * 16);
    EXPECT_EQ(layout_.VisibleLineCount, 0);
    layOut(title, "Some text");
    EXPECT_EQ(layout_.TitleLines.size(), 11u);
    EXPECT_EQ(layout_.VisibleLines, std::vector<std::string>{"Some text"});
}

// A title too long for the box keeps the lines that leave the text one line of its own; the
// scroll buttons of the short column that remains stand one below the other.
TEST_F(TextLayoutTest, ALongTitleLeavesTheTextALineAndTheScrollButtonsApart) {
    // The text rectangle spans 90..290: 200 pixels, of which the text needs 16 and one between.
    layOut(std::string(37 * 20, 'T'), numberedLines(30));
    EXPECT_EQ(layout_.TitleLines.size(), 11u);  // (200 - 16 - 1) / 16
    EXPECT_EQ(layout_.TitleRect.bottom, 90 + 11 * 16);
    EXPECT_EQ(layout_.TextRect.top, 90 + 11 * 16 + 1);
    EXPECT_GE(layout_.VisibleLineCount, 1);
    EXPECT_EQ(layout_.VisibleLines.front(), "1");
    EXPECT_GE(pageDown_.Top, pageUp_.Top + pageUp_.Height);

    // Without a text the title takes what the box shows of it.
    layOut(std::string(37 * 20, 'T'), "");
    EXPECT_EQ(layout_.TitleLines.size(), 13u);
}

// The simulated measure, counting the wraps asked of it.
class CountingMetrics final : public platform::ITextMetrics {
  public:
    std::int32_t textHeight(const platform::FontSpec& f, std::string_view t) override {
        return sim.textHeight(f, t);
    }
    std::int32_t textWidth(const platform::FontSpec& f, std::string_view t) override {
        return sim.textWidth(f, t);
    }
    int wraps = 0;

  protected:
    std::vector<std::string> wrapLines(const platform::FontSpec& f, std::int32_t width,
                                       std::string_view text, std::size_t maxLines) override {
        ++wraps;
        return sim.wrapFirst(f, width, text, maxLines);
    }

  private:
    platform::sim::SimTextMetrics sim;
};

// Every redraw lays the text out again; a long text is wrapped once for as long as it, its font
// and its width stay.
TEST_F(TextLayoutTest, TheSameTextIsWrappedOnce) {
    CountingMetrics counting;
    const std::string text = numberedLines(500);
    layout_.TextRect = platform::Rect{0, 50, 200, 150};
    layout_.wrapText(counting, font(12), 200, text);
    layout_.wrapText(counting, font(12), 200, text);
    EXPECT_EQ(counting.wraps, 1);
    EXPECT_EQ(layout_.LineCount, 500);
    layout_.wrapText(counting, font(12), 150, text);
    layout_.wrapText(counting, font(14), 150, text);
    layout_.wrapText(counting, font(14), 150, text + "!");
    EXPECT_EQ(counting.wraps, 4);
    layout_.wrapText(metrics_, font(14), 150, text + "!");
    EXPECT_EQ(counting.wraps, 4) << "another measure wraps for itself";
}

TEST_F(TextLayoutTest, ExtendRectsGrowTitleAndText) {
    face_.TitleParams.ExtendRect = platform::Rect{-2, -3, 4, 0};
    face_.MessageParams.ExtendRect = platform::Rect{1, 1, 1, 1};
    layOut("Title", "x");
    EXPECT_EQ(layout_.TitleRect, (platform::Rect{88, 87, 394, 103}));
    EXPECT_EQ(layout_.TextRect, (platform::Rect{91, 105, 391, 291}));
}

TEST_F(TextLayoutTest, EmptyTitleLeavesItsRectangleEmpty) {
    layOut("", "x");
    EXPECT_EQ(layout_.TitleRect, platform::Rect{});
    EXPECT_TRUE(layout_.TitleLines.empty());
    EXPECT_EQ(layout_.TextRect, (platform::Rect{90, 90, 390, 290}));
}

TEST_F(TextLayoutTest, ScrollBarPartsAlongTheTextRectangle) {
    face_.ScrollBarParams.ExtendRect = platform::Rect{0, 0, 5, 0};
    layOut("Title", "x");
    EXPECT_EQ((platform::Point{pageUp_.Left, pageUp_.Top}), (platform::Point{378, 107}));
    EXPECT_EQ((platform::Point{pageDown_.Left, pageDown_.Top}), (platform::Point{378, 273}));
    EXPECT_EQ((platform::Point{pagePos_.Left, pagePos_.Top}), (platform::Point{380, 124}));
    EXPECT_EQ(layout_.ThumbMinY, 124);
    EXPECT_EQ(layout_.ThumbMaxY, 252);
}

TEST_F(TextLayoutTest, VisibleLinesWithTheSixPixelAllowance) {
    struct Case {
        int lines;
        std::int32_t avail;
        std::int32_t visible;
    };
    const Case cases[] = {
        {10, 160, 10},                // all fit
        {10, 100, 6},                 // 6 fit, the 7th would stick out 12 pixels
        {10, 108, 7},                 // the 7th sticks out 4 pixels: shown
        {10, 106, 7},                 // exactly 6 pixels out: shown
        {10, 105, 6},                 // 7 pixels out: not shown
        {10, 0, 0},    {10, -40, 0},  // a rectangle turned inside out shows nothing
    };
    for (const Case& c : cases) {
        wrapLines(c.lines, c.avail);
        EXPECT_EQ(layout_.LineCount, c.lines) << c.avail;
        EXPECT_EQ(layout_.VisibleLineCount, c.visible) << c.avail;
        EXPECT_EQ(layout_.VisibleLines.size(), std::size_t(c.visible)) << c.avail;
        EXPECT_EQ(layout_.scrollable(), c.visible < c.lines) << c.avail;
    }
}

TEST_F(TextLayoutTest, NoUsableFontShowsNoLines) {
    wrapLines(10, 100, 0);
    EXPECT_EQ(layout_.LineCount, 10);
    EXPECT_EQ(layout_.VisibleLineCount, 0);
    EXPECT_TRUE(layout_.VisibleLines.empty());
    EXPECT_EQ(layout_.TopLine, 0);
}

class ScrollTest : public TextLayoutTest {
  protected:
    // 20 lines, 5 visible, the thumb between 144 and 252.
    void SetUp() override {
        wrapLines(20, 80);
        layout_.ThumbMinY = 144;
        layout_.ThumbMaxY = 252;
    }
};

TEST_F(ScrollTest, ScrollLinesClampsAtTheLastFullBoxAndMovesTheThumb) {
    ASSERT_EQ(layout_.VisibleLineCount, 5);
    EXPECT_TRUE(layout_.scrollLines(1, pagePos_));
    EXPECT_EQ(layout_.TopLine, 1);
    EXPECT_EQ(layout_.VisibleLines.front(), "2");
    EXPECT_EQ(pagePos_.Top, 144 + 108 * 1 / 15);

    layout_.showLinesFrom(10);
    layout_.scrollLines(0, pagePos_);
    EXPECT_EQ(pagePos_.Top, 144 + 72);  // trunc(108 × 10 / 15)

    // Scrolling goes on until the box shows the last five lines, and stays there.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(layout_.scrollLines(100, pagePos_));
        EXPECT_EQ(layout_.TopLine, 15);
        EXPECT_EQ(layout_.VisibleLines, (std::vector<std::string>{"16", "17", "18", "19", "20"}));
        EXPECT_EQ(pagePos_.Top, 252);
    }
    layout_.scrollLines(-100, pagePos_);
    EXPECT_EQ(layout_.TopLine, 0);
    EXPECT_EQ(pagePos_.Top, 144);
}

TEST_F(ScrollTest, TextThatFitsDoesNotScroll) {
    wrapLines(3, 80);
    pagePos_.Top = 7;
    EXPECT_FALSE(layout_.scrollLines(1, pagePos_));
    EXPECT_EQ(layout_.TopLine, 0);
    EXPECT_EQ(pagePos_.Top, 7);
}

TEST_F(ScrollTest, DragThumbFollowsTheMouseWithinItsRange) {
    struct Case {
        std::int32_t y;
        std::int32_t thumbTop;
        std::int32_t topLine;
    };
    const Case cases[] = {
        {100, 144, 0},   // above the range
        {144, 144, 0},   // at its top
        {151, 151, 1},   // where scrolling one line puts the thumb: round(15 × 7 / 108)
        {198, 198, 8},   // half way: round(15 × 0.5)
        {251, 251, 15},  // round(15 × 107 / 108)
        {252, 252, 15},  // at its bottom: the last full box
        {900, 252, 15},  // below
    };
    for (const Case& c : cases) {
        layout_.dragThumb(c.y, pagePos_);
        EXPECT_EQ(pagePos_.Top, c.thumbTop) << c.y;
        EXPECT_EQ(layout_.TopLine, c.topLine) << c.y;
    }
}

TEST_F(ScrollTest, DragThumbInATooShortRectanglePinsAtTheBottom) {
    layout_.ThumbMinY = 144;
    layout_.ThumbMaxY = 130;
    for (std::int32_t y : {0, 137, 500}) {
        layout_.dragThumb(y, pagePos_);
        EXPECT_EQ(pagePos_.Top, 130) << y;
        EXPECT_EQ(layout_.TopLine, 15) << y;
    }
    // A range of one position.
    layout_.ThumbMaxY = 144;
    layout_.dragThumb(500, pagePos_);
    EXPECT_EQ(layout_.TopLine, 0);
}

}  // namespace
}  // namespace guide::navigation
