// The real text measurement of this build. Fonts differ between machines, so the cases check
// what the layout relies on: sizes that scale, wrapping that loses nothing, breaks at words and
// inside long words, lines that fit, and whole characters in every line.
#include <gtest/gtest.h>

#include <numeric>

#include "image/gfx.h"
#include "platform/codepage.h"
#include "platform/text_metrics.h"

namespace guide::platform {
namespace {

using Lines = std::vector<std::string>;

class TextMetricsTest : public ::testing::Test {
  protected:
    std::string joined(const Lines& lines) {
        return std::accumulate(lines.begin(), lines.end(), std::string());
    }
    // Every line, without the spaces that hang at its end, fits the width.
    void expectLinesFit(const FontSpec& font, const Lines& lines, std::int32_t width) {
        for (const std::string& line : lines) {
            const std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
            EXPECT_LE(metrics_->textWidth(font, shown), width) << line;
        }
    }

    std::unique_ptr<ITextMetrics> metrics_ = createNativeTextMetrics();
    const FontSpec font_{"DejaVu Sans", 12};
};

TEST_F(TextMetricsTest, SizesScaleWithTheFont) {
    const std::int32_t h12 = metrics_->textHeight(font_, "Ab");
    const std::int32_t h24 = metrics_->textHeight(FontSpec{font_.name, 24}, "Ab");
    EXPECT_GE(h12, 14);
    EXPECT_LE(h12, 24);
    EXPECT_GE(h24, 2 * h12 - 3);
    // One line, whatever it holds.
    EXPECT_EQ(metrics_->textHeight(font_, "Ab\r\ncd"), h12);

    const std::int32_t w = metrics_->textWidth(font_, "abc");
    EXPECT_GT(w, 10);
    EXPECT_NEAR(metrics_->textWidth(font_, "abcabc"), 2 * w, 1);
    EXPECT_EQ(metrics_->textWidth(font_, ""), 0);
    // No usable font.
    EXPECT_EQ(metrics_->textHeight(FontSpec{font_.name, 0}, "Ab"), 0);
}

TEST_F(TextMetricsTest, LineBreaksAndEmptyLines) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"ab", {"ab"}},
        {"ab\r\ncd", {"ab", "cd"}},
        {"ab\r\n\r\ncd", {"ab", "", "cd"}},
        {"ab\r\n", {"ab"}},
        {"ab\r\n\r\n", {"ab", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(metrics_->wrap(font_, 400, c.text), c.lines) << c.text;
    }
}

TEST_F(TextMetricsTest, BreaksAtWordsWithTheSpaceAtTheLineEnd) {
    // Too narrow for the whole text, wide enough for every word with the control's borders and
    // margins. Where exactly the control breaks is its own business (an edit control may break
    // a word earlier than a measurement says).
    const std::string text = "alpha beta gamma delta";
    const std::int32_t width = metrics_->textWidth(font_, "alpha beta gamma");
    const Lines lines = metrics_->wrap(font_, width, text);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(joined(lines), text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].front(), ' ') << lines[i];
        if (i + 1 < lines.size()) {
            EXPECT_EQ(lines[i].back(), ' ') << lines[i];
        }
    }
    expectLinesFit(font_, lines, width);
}

TEST_F(TextMetricsTest, LongWordsBreakInside) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    const std::int32_t width = metrics_->textWidth(font_, "abcdefgh") + 8;
    const Lines lines = metrics_->wrap(font_, width, word);
    EXPECT_GE(lines.size(), 3u);
    EXPECT_EQ(joined(lines), word);
    expectLinesFit(font_, lines, width);
}

TEST_F(TextMetricsTest, ParagraphWrapsWithoutLosingText) {
    const std::string text =
        "The guide shows one step at a time and remembers the steps a user has seen, so that "
        "every step is shown once.";
    const std::int32_t width = 160;
    const Lines lines = metrics_->wrap(font_, width, text);
    EXPECT_GE(lines.size(), 4u);
    EXPECT_EQ(joined(lines), text);
    expectLinesFit(font_, lines, width);
}

// A text of many kilobytes is laid out piece by piece: nothing is lost, every line fits, the
// first lines alone are those lines, and (with a measure that breaks each line by its own text)
// every line is the one a text starting where it starts would begin with.
TEST_F(TextMetricsTest, ALongTextWrapsAsEachOfItsLinesWouldStartIt) {
    std::string text;
    for (int i = 0; text.size() < 6000; ++i) {
        text += i % 40 == 39 ? std::string(300, 'w') + " " : "step" + std::to_string(i) + " ";
    }
    const std::int32_t width = 240;
    const Lines lines = metrics_->wrap(font_, width, text);
    ASSERT_GE(lines.size(), 30u);
    EXPECT_EQ(joined(lines), text);
    expectLinesFit(font_, lines, width);
    EXPECT_EQ(metrics_->wrapFirst(font_, width, text, 3), Lines(lines.begin(), lines.begin() + 3));
#ifdef _WIN32
    // Where the edit control breaks is its own business: under Wine a long word some 250 bytes
    // further on can end a line a word earlier, so its lines need only fit and lose nothing.
#else
    std::size_t start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i % 13 == 5) {
            const Lines first = metrics_->wrapFirst(font_, width, text.substr(start), 1);
            ASSERT_EQ(first, Lines{lines[i]}) << "line " << i;
        }
        start += lines[i].size();
    }
#endif
}

TEST_F(TextMetricsTest, ChineseBreaksBetweenWholeCharacters) {
    const codepage::CodePage page = codepage::internalCodePage();
    if (page != codepage::kUtf8 && page != codepage::kGbk) {
        GTEST_SKIP() << "the internal code page " << page << " has no Chinese characters";
    }
    const FontSpec font{"WenQuanYi Zen Hei", 12};
    const std::string text = codepage::toInternal("向导一次只显示一步，并记住用户看过的步骤。");
    const std::int32_t width = metrics_->textWidth(font, codepage::toInternal("向导一次")) + 12;
    const Lines lines = metrics_->wrap(font, width, text);
    EXPECT_GE(lines.size(), 3u);
    EXPECT_EQ(joined(lines), text);
    for (const std::string& line : lines) {
        EXPECT_EQ(codepage::toUtf16(page, line).find(u'\uFFFD'), std::u16string::npos) << line;
    }
    expectLinesFit(font, lines, width);
}

// The layout aligns drawn lines by the measured width: the drawing must cover about as much.
// Pango measures and draws with one font map; on Windows GDI measures what GDI+ draws.
TEST_F(TextMetricsTest, MeasuredWidthMatchesTheDrawnText) {
#ifdef _WIN32
    GTEST_SKIP() << "GDI+ outlines under Wine miss glyphs of some letters";
#endif
    auto canvas = image::gfx::Bitmap::create(300, 40);
    ASSERT_TRUE(canvas);
    auto surface = image::gfx::Surface::onBitmap(*canvas);
    const std::string text = "Guide steps";
    ASSERT_TRUE(
        surface->fillText(text, font_.name, float(pointsToPixels(font_.size)), 10, 5, 0xFF000000));
    std::int32_t left = canvas->width();
    std::int32_t right = -1;
    for (std::int32_t x = 0; x < canvas->width(); ++x) {
        for (std::int32_t y = 0; y < canvas->height(); ++y) {
            if (canvas->pixel(x, y).value_or(0) >> 24 != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const std::int32_t measured = metrics_->textWidth(font_, text);
    ASSERT_GE(right, left);
    EXPECT_NEAR(right + 1 - left, measured, std::max(4, measured / 6));
}

}  // namespace
}  // namespace guide::platform
