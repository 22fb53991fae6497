// Word wrapping of a long text through a window of bounded size. A layout engine or an edit
// control may cost more than linear time in the text it is given (an unbroken run, a long
// paragraph); handed pieces of a few kilobytes instead, it costs about linear time in the whole
// text. Lines are broken greedily, each from its start on, so a line ends where it would in the
// whole text as long as the text after it that decides its end is in the piece: the last two
// lines of a piece are laid out again at the start of the next piece.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace guide::text {

// One wrapped line: bytes start to start + length of the text, without its line break.
struct TWrappedLine {
    std::size_t start = 0;
    std::size_t length = 0;
};

inline constexpr std::size_t kEveryLine = std::numeric_limits<std::size_t>::max();
// Large enough for many lines of a message box, small enough that a piece costs little.
inline constexpr std::size_t kWrapWindow = 1024;

// wrapPiece(piece) gives every line of a piece of the text, in order, with offsets into the
// piece; charLength(text, offset) the bytes of the character that starts there (at least 1).
// Pieces end between characters, never inside a CR LF. The lines of the whole text, at most
// maxLines (a last line may be empty, as the piece's wrapper gave it).
template <typename WrapPiece, typename CharLength>
std::vector<TWrappedLine> wrapThroughWindows(std::string_view text, WrapPiece wrapPiece,
                                             CharLength charLength,
                                             std::size_t maxLines = kEveryLine,
                                             std::size_t window = kWrapWindow) {
    std::vector<TWrappedLine> lines;
    std::size_t from = 0;
    std::size_t size = window;
    while (lines.size() < maxLines) {
        std::size_t end = from;
        const std::size_t limit = text.size() - from <= size ? text.size() : from + size;
        for (std::size_t i = from; i < limit;) {
            i += std::max<std::size_t>(charLength(text, i), 1);
            if (i > limit) {
                break;
            }
            if (i == text.size() || text[i - 1] != '\r' || text[i] != '\n') {
                end = i;
            }
        }
        const bool last = end == text.size();
        const std::vector<TWrappedLine> piece = wrapPiece(text.substr(from, end - from));
        // Lines whose end may still depend on the text after the piece are laid out again.
        std::size_t kept = last ? piece.size() : piece.size() >= 3 ? piece.size() - 2 : 0;
        if (kept > 0 && !last && piece[kept].start == 0) {
            kept = 0;
        }
        if (kept == 0 && !last) {
            // Fewer than three lines in the piece: a wider one holds more.
            size *= 2;
            continue;
        }
        for (std::size_t i = 0; i < kept && lines.size() < maxLines; ++i) {
            lines.push_back({from + piece[i].start, piece[i].length});
        }
        if (last) {
            break;
        }
        from += piece[kept].start;
        size = window;
    }
    return lines;
}

// What to ask wrapThroughWindows for: one line more than wanted tells whether the text goes on.
constexpr std::size_t oneMoreThan(std::size_t maxLines) {
    return maxLines == kEveryLine ? maxLines : maxLines + 1;
}

// The texts of the first maxLines of the lines, each through convert(std::string_view); when
// they end the text, an empty last line is no line, as an edit control counts them.
template <typename Convert>
std::vector<std::string> lineTexts(std::string_view text, std::vector<TWrappedLine> lines,
                                   std::size_t maxLines, Convert convert) {
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
    } else if (!lines.empty() && lines.back().length == 0) {
        lines.pop_back();
    }
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const TWrappedLine& line : lines) {
        texts.push_back(convert(text.substr(line.start, line.length)));
    }
    return texts;
}

inline std::vector<std::string> lineTexts(std::string_view text, std::vector<TWrappedLine> lines,
                                          std::size_t maxLines) {
    return lineTexts(text, std::move(lines), maxLines,
                     [](std::string_view line) { return std::string(line); });
}

}  // namespace guide::text
