// Implemented: text measurement with Pango on the same font map and unhinted font options as the
// text drawing, so that what is measured is what is drawn. Wrapping breaks at words, then
// inside words that do not fit, on the width an edit control of that outer width leaves for
// text: a client edge of 2 pixels and a margin of 1 pixel on each side. Pango takes a long text
// a piece at a time (text/windowed_wrap.h): an unbroken run costs it more than linear time.
#include <pango/pangocairo.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "image/cairo/handles.h"
#include "platform/codepage.h"
#include "platform/text_metrics.h"
#include "text/windowed_wrap.h"

namespace guide::platform {
namespace {

constexpr std::int32_t kEditInset = 6;

using image::gfx::cairo::FontPtr;
using image::gfx::cairo::LayoutPtr;
using image::gfx::cairo::PangoContextPtr;

class PangoTextMetrics final : public ITextMetrics {
  public:
    PangoTextMetrics()
        : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context_.get(), options);
        cairo_font_options_destroy(options);
    }

    std::int32_t textHeight(const FontSpec& font, std::string_view text) override {
        LayoutPtr layout = lineLayout(font, text);
        return layout ? logicalSize(layout.get()).height : 0;
    }

    std::int32_t textWidth(const FontSpec& font, std::string_view text) override {
        LayoutPtr layout = lineLayout(font, text);
        return layout && !text.empty() ? logicalSize(layout.get()).width : 0;
    }

  protected:
    std::vector<std::string> wrapLines(const FontSpec& font, std::int32_t width,
                                       std::string_view text, std::size_t maxLines) override {
        const std::string utf8 = platform::codepage::fromInternal(text);
        if (font.size <= 0 || !context_) {
            return {};
        }
        const auto piece = [&](std::string_view part) { return wrapPiece(font, width, part); };
        return text::lineTexts(
            utf8, text::wrapThroughWindows(utf8, piece, utf8Length, text::oneMoreThan(maxLines)),
            maxLines, [](std::string_view line) { return platform::codepage::toInternal(line); });
    }

  private:
    LayoutPtr makeLayout(const FontSpec& font, const std::string& utf8) {
        if (font.size <= 0 || !context_) {
            return nullptr;
        }
        LayoutPtr layout(pango_layout_new(context_.get()));
        FontPtr description(pango_font_description_new());
        pango_font_description_set_family(description.get(),
                                          platform::codepage::fromInternal(font.name).c_str());
        pango_font_description_set_absolute_size(
            description.get(), double(pointsToPixels(font.size, font.dpi)) * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), description.get());
        pango_layout_set_text(layout.get(), utf8.data(), int(utf8.size()));
        return layout;
    }

    // One line whatever line breaks the text holds.
    LayoutPtr lineLayout(const FontSpec& font, std::string_view text) {
        LayoutPtr layout = makeLayout(font, platform::codepage::fromInternal(text));
        if (layout) {
            pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
        }
        return layout;
    }

    // Every line Pango lays the piece out in, a last empty one too.
    std::vector<text::TWrappedLine> wrapPiece(const FontSpec& font, std::int32_t width,
                                              std::string_view piece) {
        LayoutPtr layout = makeLayout(font, std::string(piece));
        std::vector<text::TWrappedLine> lines;
        if (!layout) {
            return lines;
        }
        // No room still leaves one character per line, as the edit control does; a width beyond
        // what Pango's units hold is as wide as they go.
        const std::int64_t inner = std::clamp<std::int64_t>(
            std::int64_t{width} - kEditInset, 1, std::numeric_limits<int>::max() / PANGO_SCALE);
        pango_layout_set_width(layout.get(), static_cast<int>(inner) * PANGO_SCALE);
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        for (GSList* it = pango_layout_get_lines_readonly(layout.get()); it; it = it->next) {
            const auto* line = static_cast<PangoLayoutLine*>(it->data);
            lines.push_back({std::size_t(line->start_index), std::size_t(line->length)});
        }
        return lines;
    }

    static std::size_t utf8Length(std::string_view text, std::size_t offset) {
        const auto lead = static_cast<unsigned char>(text[offset]);
        return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    }

    static PangoRectangle logicalSize(PangoLayout* layout) {
        PangoRectangle logical{};
        pango_layout_get_pixel_extents(layout, nullptr, &logical);
        return logical;
    }

    PangoContextPtr context_;
};

}  // namespace

std::unique_ptr<ITextMetrics> createNativeTextMetrics() {
    return std::make_unique<PangoTextMetrics>();
}

}  // namespace guide::platform
