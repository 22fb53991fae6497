// Wrapping through windows gives the lines of wrapping the whole text at once, with a greedy
// wrapper of fixed-width characters: breaks at spaces, inside words longer than a line, and at
// CR LF; windows far smaller than the text make every kind of cut happen.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/windowed_wrap.h"

namespace guide::text {
namespace {

// Every line of the text at once, a last empty one too: each character one unit wide, spaces
// hang at the end of their line.
std::vector<TWrappedLine> greedy(std::string_view text, std::size_t width) {
    std::vector<TWrappedLine> lines;
    std::size_t start = 0;
    std::size_t x = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, 2) == "\r\n") {
            lines.push_back({start, i - start});
            i += 2;
            start = i;
            x = 0;
            continue;
        }
        if (text[i] == ' ') {
            ++i;
            ++x;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text.substr(end, 2) != "\r\n") {
            ++end;
        }
        if (x > 0 && x + (end - i) > width) {
            lines.push_back({start, i - start});
            start = i;
            x = 0;
        }
        for (; i < end; ++i, ++x) {
            if (x == width) {
                lines.push_back({start, i - start});
                start = i;
                x = 0;
            }
        }
    }
    lines.push_back({start, text.size() - start});
    return lines;
}

std::size_t oneByte(std::string_view, std::size_t) {
    return 1;
}

std::string randomText(std::mt19937& random, std::size_t size) {
    static const std::vector<std::string> pieces = {"a",    "word ", "longerword ",       "  ",
                                                    "\r\n", "x",     std::string(30, 'z')};
    std::string text;
    while (text.size() < size) {
        text += pieces[random() % pieces.size()];
    }
    return text;
}

TEST(WindowedWrap, GivesTheLinesOfTheWholeText) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        const std::string text = randomText(random, 50 + random() % 400);
        for (const std::size_t width : {1u, 3u, 8u, 25u}) {
            for (const std::size_t window : {4u, 16u, 61u, 4096u}) {
                const auto lines = wrapThroughWindows(
                    text, [width](std::string_view piece) { return greedy(piece, width); }, oneByte,
                    kEveryLine, window);
                const auto whole = greedy(text, width);
                ASSERT_EQ(lines.size(), whole.size()) << text << " @" << width << "/" << window;
                for (std::size_t i = 0; i < whole.size(); ++i) {
                    ASSERT_EQ(lines[i].start, whole[i].start) << text << " line " << i;
                    ASSERT_EQ(lines[i].length, whole[i].length) << text << " line " << i;
                }
            }
        }
    }
}

// The first lines only: the wrapper never sees the text far beyond them.
TEST(WindowedWrap, StopsAfterTheLinesAskedFor) {
    std::string text;
    for (int i = 0; i < 10000; ++i) {
        text += "word ";
    }
    std::size_t seen = 0;
    const auto lines = wrapThroughWindows(
        text,
        [&seen](std::string_view piece) {
            seen += piece.size();
            return greedy(piece, 20);
        },
        oneByte, 3, 64);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(text.substr(lines[2].start, lines[2].length), "word word word word ");
    EXPECT_LT(seen, 200u);
}

// Pieces end between whole characters and never between CR and LF.
TEST(WindowedWrap, CutsBetweenCharactersOnly) {
    const std::string text = "ab\r\ncd\r\nefgh\r\nij\r\nkl";
    const auto twoBytes = [](std::string_view t, std::size_t i) -> std::size_t {
        return t[i] >= 'a' && t[i] <= 'z' ? 2 : 1;
    };
    std::vector<std::string> pieces;
    wrapThroughWindows(
        text,
        [&pieces](std::string_view piece) {
            pieces.emplace_back(piece);
            return greedy(piece, 100);
        },
        twoBytes, kEveryLine, 5);
    for (const std::string& piece : pieces) {
        EXPECT_NE(piece.back(), '\r') << piece;
        EXPECT_NE(piece.front(), '\n') << piece;
    }
}

TEST(WindowedWrap, LineTextsDropAnEmptyLastLineOfTheText) {
    const std::string text = "ab\r\ncd\r\n";
    const auto lines = greedy(text, 10);
    EXPECT_EQ(lineTexts(text, lines, kEveryLine), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(lineTexts(text, lines, 2), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(lineTexts(text, lines, 1), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(lineTexts("", greedy("", 10), kEveryLine), std::vector<std::string>{});
}

}  // namespace
}  // namespace guide::text
