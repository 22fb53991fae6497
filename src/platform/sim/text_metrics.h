// Text measurement of the simulated desktop: one fixed-metric font whatever the family, so that
// layout tests know every size exactly.
//  - The cell height is the size in points at the font's pixels per inch (12 points: 16 pixels
//    at 96, 24 at 144); a size of 0 or less gives no usable font (height and widths 0).
//  - A one-byte character is half a cell wide, a character of two or more bytes (in the internal
//    code page) a whole cell.
//  - The edit control has no border and no margins: its whole width holds text.
#pragma once

#include "platform/text_metrics.h"

namespace guide::platform::sim {

class SimTextMetrics final : public ITextMetrics {
  public:
    std::int32_t textHeight(const FontSpec& font, std::string_view text) override;
    std::int32_t textWidth(const FontSpec& font, std::string_view text) override;
    static std::int32_t cellHeight(const FontSpec& font);

  protected:
    std::vector<std::string> wrapLines(const FontSpec& font, std::int32_t width,
                                       std::string_view text, std::size_t maxLines) override;
};

}  // namespace guide::platform::sim
