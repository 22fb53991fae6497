// Where the message text stands: the wrapped title and text, their rectangles, which lines are
// visible, and the scroll bar's range. Laid out once per invalidation; scrolling changes only
// TopLine, VisibleLines and the thumb's Top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "navigation/guide/config_records.h"
#include "navigation/overlay/layout.h"
#include "platform/text_metrics.h"

namespace guide::navigation {

class TTextPaging {
  public:
    // The text must be laid out again before it is drawn.
    void invalidate() { TopLine = -1; }
    bool valid() const { return TopLine >= 0; }
    bool scrollable() const { return VisibleLineCount < LineCount; }

    // Lays title, text and scroll bar out on the placed content box; the scroll-bar parts keep
    // their sizes and get their Left and Top.
    void layout(const platform::Rect& box, const TContentCfg& face, const std::string& titleText,
                const std::string& contentText, platform::ITextMetrics& metrics,
                TButtonState& pageUp, TButtonState& pageDown, TButtonState& pagePos);
    // Wraps the text to the width and decides how many lines TextRect shows.
    void wrapText(platform::ITextMetrics& metrics, const TNavFont& font, std::int32_t width,
                  const std::string& contentText);
    void showLinesFrom(std::int32_t first);
    // False when the text does not scroll (nothing changed, no redraw is due). The top line stays
    // between the first line and the last full box of lines.
    bool scrollLines(std::int32_t delta, TButtonState& pagePos);
    // y in frame coordinates: where the thumb's top goes, within its range.
    void dragThumb(std::int32_t y, TButtonState& pagePos);

    platform::Rect TitleRect;
    platform::Rect TextRect;
    std::vector<std::string> TitleLines;
    std::vector<std::string> AllLines;
    std::vector<std::string> VisibleLines;
    std::int32_t TopLine = -1;  // -1: the text layout is invalid
    std::int32_t LineCount = 0;
    std::int32_t VisibleLineCount = 0;
    std::int32_t ThumbMinY = 0;
    std::int32_t ThumbMaxY = 0;

  private:
    // Drops the title's last lines where they would leave the text no line of its own.
    void keepRoomForText(const TContentCfg& face, const std::string& contentText,
                         platform::ITextMetrics& metrics, std::int32_t titleLineHeight);
    // The top line of the last position: the last full box of lines.
    std::int32_t lastTopLine() const;
    // The text last wrapped and its lines.
    const platform::ITextMetrics* WrappedBy = nullptr;
    platform::FontSpec WrappedFont;
    std::int32_t WrappedWidth = -1;
    std::string WrappedText;
    std::vector<std::string> WrappedLines;

    void placeScrollBar(const TContentCfg& face, TButtonState& pageUp, TButtonState& pageDown,
                        TButtonState& pagePos);
};

}  // namespace guide::navigation
