#include "platform/sim/text_metrics.h"

#include <algorithm>

#include "platform/codepage.h"
#include "text/windowed_wrap.h"

namespace guide::platform::sim {

namespace {

// The length in bytes of the character that starts at offset.
std::size_t characterLength(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    std::size_t length = 1;
    const codepage::CodePage page = codepage::internalCodePage();
    if (page == codepage::kUtf8) {
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    } else if (codepage::isLeadByte(page, lead)) {
        length = 2;
    }
    return std::min(length, text.size() - offset);
}

// The width of the text as one line.
std::int32_t advance(std::int32_t cell, std::string_view text) {
    std::int32_t width = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        width += characterLength(text, i) > 1 ? cell : cell / 2;
    }
    return width;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Greedy wrapping of one paragraph (no line breaks in it) to the width; lines are offsets into
// the text the paragraph is part of.
class ParagraphWrapper {
  public:
    ParagraphWrapper(std::int32_t cell, std::int32_t width, std::vector<text::TWrappedLine>& lines)
        : cell_(cell), width_(width), lines_(lines) {}

    void wrap(std::string_view text, std::size_t offset) {
        start_ = offset;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t wordEnd = endOfWord(text, i);
            std::size_t spacesEnd = wordEnd;
            while (spacesEnd < text.size() && isSpace(text[spacesEnd])) {
                ++spacesEnd;
            }
            placeWord(text.substr(i, wordEnd - i), offset + i);
            // Spaces hang at the end of the line, whatever the width.
            x_ += advance(cell_, text.substr(wordEnd, spacesEnd - wordEnd));
            i = spacesEnd;
        }
        lines_.push_back({start_, offset + text.size() - start_});
    }

  private:
    // A word is a run of one-byte characters other than spaces, or one wider character.
    static std::size_t endOfWord(std::string_view text, std::size_t i) {
        if (characterLength(text, i) > 1) {
            return i + characterLength(text, i);
        }
        while (i < text.size() && !isSpace(text[i]) && characterLength(text, i) == 1) {
            ++i;
        }
        return i;
    }

    void breakLine(std::size_t at) {
        lines_.push_back({start_, at - start_});
        start_ = at;
        x_ = 0;
    }

    // at: the offset of the word in the whole text.
    void placeWord(std::string_view word, std::size_t at) {
        if (word.empty()) {
            return;
        }
        const std::int32_t w = advance(cell_, word);
        if (x_ > 0 && x_ + w > width_) {
            breakLine(at);
        }
        if (w <= width_) {
            x_ += w;
            return;
        }
        // Longer than a whole line: break inside, at least one character per line.
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t length = characterLength(word, i);
            const std::int32_t cw = advance(cell_, word.substr(i, length));
            if (x_ > 0 && x_ + cw > width_) {
                breakLine(at + i);
            }
            x_ += cw;
            i += length;
        }
    }

    std::int32_t cell_;
    std::int32_t width_;
    std::vector<text::TWrappedLine>& lines_;
    std::size_t start_ = 0;
    std::int32_t x_ = 0;
};

// Every line of a piece of text: every line break starts a paragraph, the text after the last
// one too.
std::vector<text::TWrappedLine> wrapPiece(std::int32_t cell, std::int32_t width,
                                          std::string_view text) {
    std::vector<text::TWrappedLine> lines;
    std::size_t offset = 0;
    for (;;) {
        const std::size_t end = text.find('\n', offset);
        std::string_view paragraph = text.substr(offset, end - offset);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        ParagraphWrapper(cell, width, lines).wrap(paragraph, offset);
        if (end == std::string_view::npos) {
            break;
        }
        offset = end + 1;
    }
    return lines;
}

}  // namespace

std::int32_t SimTextMetrics::cellHeight(const FontSpec& font) {
    return font.size > 0 ? pointsToPixels(font.size, font.dpi) : 0;
}

std::int32_t SimTextMetrics::textHeight(const FontSpec& font, std::string_view) {
    return cellHeight(font);
}

std::int32_t SimTextMetrics::textWidth(const FontSpec& font, std::string_view text) {
    return advance(cellHeight(font), text);
}

std::vector<std::string> SimTextMetrics::wrapLines(const FontSpec& font, std::int32_t width,
                                                   std::string_view text, std::size_t maxLines) {
    const std::int32_t cell = cellHeight(font);
    return text::lineTexts(
        text,
        text::wrapThroughWindows(
            text, [&](std::string_view piece) { return wrapPiece(cell, width, piece); },
            characterLength, text::oneMoreThan(maxLines)),
        maxLines);
}

}  // namespace guide::platform::sim
