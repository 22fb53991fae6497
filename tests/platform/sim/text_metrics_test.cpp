// The simulated desktop's fixed-metric font: exact sizes and edit-control wrapping.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/sim/text_metrics.h"

namespace guide::platform::sim {
namespace {

using Lines = std::vector<std::string>;

class SimTextMetricsTest : public ::testing::Test {
  protected:
    void SetUp() override { codepage::setInternalCodePage(codepage::kUtf8); }
    void TearDown() override { codepage::setInternalCodePage(saved_); }

    SimTextMetrics metrics_;
    const FontSpec font12_{"宋体", 12};

  private:
    codepage::CodePage saved_ = codepage::internalCodePage();
};

TEST_F(SimTextMetricsTest, SizesFollowThePointSize) {
    EXPECT_EQ(metrics_.textHeight(font12_, "Ab"), 16);
    EXPECT_EQ(metrics_.textHeight(FontSpec{"Arial", 9}, ""), 12);
    EXPECT_EQ(metrics_.textWidth(font12_, "Ab c"), 32);
    EXPECT_EQ(metrics_.textWidth(font12_, "a中文"), 40);
    // No usable font.
    EXPECT_EQ(metrics_.textHeight(FontSpec{"宋体", 0}, "Ab"), 0);
    EXPECT_EQ(metrics_.textWidth(FontSpec{"宋体", -3}, "Ab"), 0);
}

TEST_F(SimTextMetricsTest, WrapsAsAnEditControl) {
    struct Case {
        const char* text;
        std::int32_t width;
        Lines lines;
    };
    const Case cases[] = {
        {"", 80, {}},
        {"abc def", 80, {"abc def"}},
        // The space stays at the end of the line it breaks.
        {"abc def", 40, {"abc ", "def"}},
        {"abc  def", 32, {"abc  ", "def"}},
        // A word longer than the line breaks inside.
        {"abcdefghij", 32, {"abcd", "efgh", "ij"}},
        {"ab abcdefghij", 32, {"ab ", "abcd", "efgh", "ij"}},
        {"ab\r\ncd", 80, {"ab", "cd"}},
        {"ab\r\n\r\ncd", 80, {"ab", "", "cd"}},
        // An empty last line is no line.
        {"ab\r\n", 80, {"ab"}},
        {"ab\r\n\r\n", 80, {"ab", ""}},
        // Two-byte characters break between each other, and after a word.
        {"中文字", 32, {"中文", "字"}},
        {"ab 中文", 48, {"ab 中", "文"}},
        // No room at all still shows one character per line.
        {"ab", 0, {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(metrics_.wrap(font12_, c.width, c.text), c.lines) << c.text << " @" << c.width;
    }
}

TEST_F(SimTextMetricsTest, DoubleByteCodePageCountsLeadBytes) {
    if (!codepage::isSupported(codepage::kGbk)) {
        GTEST_SKIP() << "no code page 936 here";
    }
    codepage::setInternalCodePage(codepage::kGbk);
    const std::string text = codepage::fromUtf16(codepage::kGbk, u"中文字");
    EXPECT_EQ(metrics_.textWidth(font12_, text), 48);
    EXPECT_EQ(metrics_.wrap(font12_, 32, text).size(), 2u);
}

}  // namespace
}  // namespace guide::platform::sim
