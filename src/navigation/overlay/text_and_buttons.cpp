// Texts as filled outlines aligned in their rectangles, and the buttons in their current states.
#include <algorithm>

#include "navigation/overlay/composition.h"

namespace guide::navigation {

namespace gfx = image::gfx;

namespace {

// Where a run of the given size starts in a span: at its start, centred, or at its end.
std::int64_t alignedOffset(std::uint8_t align, std::int32_t span, std::int32_t size) {
    switch (align) {
        case 1:
            return (std::int64_t{span} - size) / 2;
        case 2:
            return std::int64_t{span} - size;
        default:
            return 0;
    }
}

}  // namespace

std::vector<std::string> captionLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line += c;
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

namespace {

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

void TOverlayComposition::drawTextLines(gfx::Surface& surface, const TTextBlock& block,
                                        const platform::Box& frame) const {
    if (block.Lines.empty()) {
        return;
    }
    const platform::FontSpec font = fontSpecOf(block.Font);
    const std::int64_t left = std::int64_t{block.Rect.left} + frame.x;
    const std::int64_t top = std::int64_t{block.Rect.top} + frame.y;
    const std::int32_t width = clamped32(std::int64_t{block.Rect.right} - block.Rect.left);
    const std::int32_t height = clamped32(std::int64_t{block.Rect.bottom} - block.Rect.top);
    const std::int32_t lineHeight = Metrics.textHeight(font, block.Lines.front());
    // Without a usable font there is nothing to place the lines by.
    if (lineHeight <= 0 || width <= 0 || height <= 0) {
        return;
    }
    const std::int64_t total = std::int64_t(lineHeight) * std::int64_t(block.Lines.size());
    std::int64_t y = top;
    if (block.VerAlign == VAMid) {
        y += (height - total) / 2;
    } else if (block.VerAlign == VABottom) {
        y += height - total;
    }
    for (const auto& line : block.Lines) {
        const std::int64_t x =
            left + alignedOffset(block.HorAlign, width, Metrics.textWidth(font, line));
        drawLine(surface, line, block.Font, clamped32(x), clamped32(y));
        y += Metrics.textHeight(font, line);
    }
}

void TOverlayComposition::drawLine(gfx::Surface& surface, const std::string& line,
                                   const TNavFont& font, std::int32_t x, std::int32_t y) const {
    if (line.empty()) {
        return;
    }
    // Enough for every line of a few steps; a guide that writes more starts over.
    constexpr std::size_t kKeptLines = 512;
    if (Lines.size() >= kKeptLines) {
        Lines.clear();
    }
    const TLineKey key{line, font.Name, font.Size, font.Dpi, font.Color};
    auto found = Lines.find(key);
    if (found == Lines.end()) {
        const float em = emSizeOf(font.Size, font.Dpi);
        TLinePixels rendered{gfx::textInkBox(line, font.Name, em), nullptr};
        rendered.Pixels = gfx::Bitmap::create(rendered.Ink.width, rendered.Ink.height);
        if (rendered.Pixels) {
            if (auto pixels = gfx::Surface::onBitmap(*rendered.Pixels)) {
                pixels->fillText(line, font.Name, em, float(-rendered.Ink.x),
                                 float(-rendered.Ink.y), font.Color);
            }
        }
        found = Lines.emplace(key, std::move(rendered)).first;
    }
    if (const auto& pixels = found->second.Pixels) {
        surface.drawImageAt(*pixels, clamped32(std::int64_t{x} + found->second.Ink.x),
                            clamped32(std::int64_t{y} + found->second.Ink.y));
    }
}

bool buttonShown(TButtonState& button, const TButtonShowEvent& navigationFilter,
                 std::int32_t stepIndex) {
    bool shown = true;
    // Copies: a handler may set the filters anew while it runs.
    if (const TButtonShowEvent own = button.OnShow) {
        shown = own(button.Action, button.Caption);
    } else if (!button.System && navigationFilter) {
        const TButtonShowEvent filter = navigationFilter;
        shown = filter(button.Action, button.Caption);
    }
    shown = shown && button.Image && button.Image->GetWidth() > 0 && button.Image->GetHeight() > 0;
    // The first step has no step before it.
    return shown && !(button.Action == "ACPreView" && stepIndex <= 0);
}

void TOverlayComposition::drawButtons(gfx::Surface& surface, TButtonList& buttons,
                                      const TButtonFilter& shown, const platform::Box& frame,
                                      const TDisplayScale& scale) const {
    for (const auto& entry : buttons) {
        TButtonState& button = *entry;
        button.Drawn = button.Visible && shown(button);
        if (!button.Drawn) {
            continue;
        }
        const std::int32_t x = clamped32(std::int64_t{frame.x} + button.Left);
        const std::int32_t y = clamped32(std::int64_t{frame.y} + button.Top);
        // Placed by the layout at the display's scale, a scroll-bar part at its own size.
        const std::int32_t width = button.Width;
        const std::int32_t height = button.Height;
        if (button.Angle > 0) {
            surface.rotateAbout(float(x) + float(width / 2), float(y) + float(height / 2),
                                float(button.Angle));
        }
        image::TGdipImage& picture = *button.Image;
        picture.SetBlockCount(3);
        if (!button.System) {
            picture.SetHeight(height);
            picture.SetWidth(width);
        }
        const auto* block = picture.SelectBlock(button.State + 1);
        if (block && (block->width() != width || block->height() != height)) {
            // A scroll-bar part's picture at another scale, or of high density.
            picture.SetHeight(height);
            picture.SetWidth(width);
            block = picture.SelectBlock(button.State + 1);
        }
        if (block) {
            surface.drawImage(*block, {x, y, width, height}, {0, 0, width, height});
        }
        if (!button.System) {
            button.Caption = trimmed(button.Caption);
            if (!button.Caption.empty()) {
                drawTextLines(surface,
                              {captionLines(button.Caption),
                               {button.Left, clamped32(std::int64_t{button.Top} - scale.length(2)),
                                clamped32(std::int64_t{button.Left} + button.Width),
                                clamped32(std::int64_t{button.Top} + button.Height)},
                               scale.font(button.Params.Font),
                               VAMid,
                               HAMid},
                              frame);
            }
        }
        if (button.Angle > 0) {
            surface.resetTransform();
        }
    }
}

void TOverlayComposition::drawFocusRing(const platform::Box& around, const TDisplayScale& scale) {
    constexpr std::uint32_t kRingColour = 0xFF1A73E8;  // opaque, seen on dark and light faces
    const std::int32_t gap = scale.length(2);
    const std::int32_t ringWidth = scale.length(2);
    auto pixels = Canvas ? Canvas->editPixels() : nullptr;
    if (!pixels) {
        return;
    }
    const std::int32_t left = around.x - gap - ringWidth;
    const std::int32_t top = around.y - gap - ringWidth;
    const std::int32_t right = around.x + around.width + gap + ringWidth;
    const std::int32_t bottom = around.y + around.height + gap + ringWidth;
    for (std::int32_t y = std::max(top, 0); y < std::min(bottom, pixels->height()); ++y) {
        std::uint32_t* row = pixels->row(y);
        const bool edgeRow = y < top + ringWidth || y >= bottom - ringWidth;
        for (std::int32_t x = std::max(left, 0); x < std::min(right, pixels->width()); ++x) {
            if (edgeRow || x < left + ringWidth || x >= right - ringWidth) {
                row[x] = kRingColour;
            }
        }
    }
}

}  // namespace guide::navigation
