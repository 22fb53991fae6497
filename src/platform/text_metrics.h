// Text measurement: the height and width of a text in a font, and the lines that word-wrapping a
// text to a width gives. The overlay lays its title, message text and captions out with these,
// so they must agree with how the text is drawn.
//
// Texts are 8-bit strings in the internal code page; a font is a family name and a size in
// points, measured at the pixels per inch it names (96 unless said: 100 % display scaling).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace guide::platform {

struct FontSpec {
    std::string name;
    std::int32_t size = 0;  // points
    std::int32_t dpi = 96;  // the display's pixels per inch the points are measured at
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

class ITextMetrics {
  public:
    virtual ~ITextMetrics() = default;
    // The height of the text's extent, one line however many line breaks it holds: the font's
    // cell height. 0 when no font of that size can be made.
    virtual std::int32_t textHeight(const FontSpec& font, std::string_view text) = 0;
    // The advance width of the text as one line.
    virtual std::int32_t textWidth(const FontSpec& font, std::string_view text) = 0;
    // The lines a bordered multi-line edit control of this outer width shows for the text with
    // word wrapping: CR LF ends a line, a line breaks at a word boundary, a word longer than the
    // line breaks inside itself, and two-byte characters break between each other. Spaces at a
    // break stay at the end of their line. An empty text, and an empty last line, give no line.
    // The time grows about linearly with the text.
    std::vector<std::string> wrap(const FontSpec& font, std::int32_t width, std::string_view text) {
        return wrapLines(font, width, text, kAllLines);
    }
    // The first maxLines of those lines; the text after them is not laid out.
    std::vector<std::string> wrapFirst(const FontSpec& font, std::int32_t width,
                                       std::string_view text, std::size_t maxLines) {
        return wrapLines(font, width, text, maxLines);
    }

  protected:
    static constexpr std::size_t kAllLines = static_cast<std::size_t>(-1);
    virtual std::vector<std::string> wrapLines(const FontSpec& font, std::int32_t width,
                                               std::string_view text, std::size_t maxLines) = 0;
};

// This build's real measurement: a hidden multi-line edit control and GDI on Windows, Pango
// beside the Cairo drawing on Linux (linked with the picture library there).
std::unique_ptr<ITextMetrics> createNativeTextMetrics();

// Pixels of a size in points at dpi pixels per inch, rounded as MulDiv rounds.
constexpr std::int32_t pointsToPixels(std::int32_t points, std::int32_t dpi = 96) {
    const std::int64_t scaled = std::int64_t{points} * dpi;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + 36) / 72 : (scaled - 36) / 72);
}

}  // namespace guide::platform
