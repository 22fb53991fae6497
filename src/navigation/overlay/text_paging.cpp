// The title and text of the message box: wrapping, the visible lines, scrolling and the scroll bar.
#include <algorithm>
#include <cmath>

#include "navigation/overlay/display_scale.h"
#include "navigation/overlay/text_paging.h"
#include "platform/codepage.h"
#include "platform/text_metrics.h"

namespace guide::navigation {

namespace {

// The sample whose height sets the line pitch of the message text.
std::string lineSample() {
    return platform::codepage::toInternal("ABCabc中文");
}

}  // namespace

void TTextPaging::layout(const platform::Rect& box, const TContentCfg& face,
                         const std::string& titleText, const std::string& contentText,
                         platform::ITextMetrics& metrics, TButtonState& pageUp,
                         TButtonState& pageDown, TButtonState& pagePos) {
    TitleRect = platform::Rect{};
    TitleLines.clear();
    TopLine = 0;
    TextRect = box;
    shiftEdges(TextRect, face.MessageParams.Margins, false);
    if (!titleText.empty()) {
        const platform::FontSpec font = fontSpecOf(face.TitleParams.Font);
        TitleRect = TextRect;
        shiftEdges(TitleRect, face.TitleParams.ExtendRect, true);
        const std::int32_t h = metrics.textHeight(font, titleText);
        // The title does not scroll: lines below the box are never seen, so they are not laid
        // out (one more than fits, as the last may show in part).
        const std::int64_t room = std::int64_t{TextRect.bottom} - TitleRect.top;
        const std::size_t shown =
            h > 0 ? static_cast<std::size_t>(std::max<std::int64_t>(room / h, 0)) + 1
                  : std::size_t{1};
        TitleLines = metrics.wrapFirst(
            font, clamped32(std::int64_t{TitleRect.right} - TitleRect.left), titleText, shown);
        keepRoomForText(face, contentText, metrics, h);
        TitleRect.bottom =
            clamped32(TitleRect.top + static_cast<std::int64_t>(TitleLines.size()) * h);
        TextRect.top = clamped32(std::int64_t{TitleRect.bottom} + 1);
    }
    shiftEdges(TextRect, face.MessageParams.ExtendRect, true);
    wrapText(metrics, face.MessageParams.Font,
             clamped32(std::int64_t{TextRect.right} - TextRect.left), contentText);
    placeScrollBar(face, pageUp, pageDown, pagePos);
}

void TTextPaging::keepRoomForText(const TContentCfg& face, const std::string& contentText,
                                  platform::ITextMetrics& metrics, std::int32_t titleLineHeight) {
    if (contentText.empty() || titleLineHeight <= 0) {
        return;
    }
    // The text's rectangle below the title must still hold one line of the text.
    const std::int32_t textLine =
        metrics.textHeight(fontSpecOf(face.MessageParams.Font), lineSample());
    const platform::Rect& extend = face.MessageParams.ExtendRect;
    const std::int64_t room =
        std::int64_t{TextRect.bottom} + extend.bottom - textLine - extend.top - 1 - TitleRect.top;
    const auto fitting =
        static_cast<std::size_t>(std::max<std::int64_t>(room / titleLineHeight, 0));
    if (TitleLines.size() > fitting) {
        TitleLines.resize(fitting);
    }
}

void TTextPaging::wrapText(platform::ITextMetrics& metrics, const TNavFont& font,
                           std::int32_t width, const std::string& contentText) {
    // A redraw lays the text out again: the lines of the same text, font and width are kept.
    const platform::FontSpec spec = fontSpecOf(font);
    if (!(WrappedBy == &metrics && WrappedFont == spec && WrappedWidth == width &&
          WrappedText == contentText)) {
        WrappedLines = metrics.wrap(spec, width, contentText);
        WrappedBy = &metrics;
        WrappedFont = spec;
        WrappedWidth = width;
        WrappedText = contentText;
    }
    AllLines = WrappedLines;
    VisibleLines = AllLines;
    const auto n = static_cast<std::int32_t>(AllLines.size());
    VisibleLineCount = LineCount = n;
    if (n == 0) {
        return;
    }
    const std::int32_t h = metrics.textHeight(fontSpecOf(font), lineSample());
    const std::int64_t avail = std::int64_t{TextRect.bottom} - TextRect.top;
    if (avail >= std::int64_t{n} * h && h > 0) {
        return;
    }
    if (h <= 0) {
        // Without a usable font no line has a height to fit.
        VisibleLineCount = 0;
    } else {
        std::int64_t visible = avail / h;
        // A last line of which at most 6 pixels stick out below the rectangle is still shown.
        if (h - (avail - visible * h) <= 6) {
            visible += 1;
        }
        // A rectangle turned inside out shows nothing rather than a negative count.
        VisibleLineCount = clamped32(std::max<std::int64_t>(visible, 0));
    }
    LineCount = n;
    TopLine = 0;
    showLinesFrom(0);
}

void TTextPaging::showLinesFrom(std::int32_t first) {
    TopLine = first;
    VisibleLines.clear();
    const auto total = static_cast<std::int32_t>(AllLines.size());
    const std::int32_t from = std::clamp(first, 0, total);
    const std::int32_t to = std::min<std::int64_t>(total, std::int64_t{from} + VisibleLineCount);
    VisibleLines.assign(AllLines.begin() + from, AllLines.begin() + std::max(from, to));
}

std::int32_t TTextPaging::lastTopLine() const {
    return std::max(LineCount - VisibleLineCount, 0);
}

bool TTextPaging::scrollLines(std::int32_t delta, TButtonState& pagePos) {
    if (LineCount <= VisibleLineCount) {
        return false;
    }
    // The last position shows a full box of the last lines.
    const std::int32_t last = lastTopLine();
    const std::int64_t wanted = std::int64_t{TopLine} + delta;
    showLinesFrom(static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, last)));
    const double f = last > 0 ? double(TopLine) / double(last) : 0.0;
    const double moved = std::trunc((double(ThumbMaxY) - ThumbMinY) * f);
    pagePos.Top = f == 1.0 ? ThumbMaxY : clamped32(ThumbMinY + static_cast<std::int64_t>(moved));
    return true;
}

void TTextPaging::dragThumb(std::int32_t y, TButtonState& pagePos) {
    std::int32_t t = y;
    if (t < ThumbMinY) {
        t = ThumbMinY;
    }
    // A range turned inside out (a very short text rectangle) pins the thumb at its bottom.
    if (t > ThumbMaxY) {
        t = ThumbMaxY;
    }
    pagePos.Top = t;
    // The thumb's range spans the top lines from the first to the last full box, rounded to the
    // nearest, so that the thumb scrolling left is where dragging finds the same line.
    const std::int32_t last = lastTopLine();
    std::int32_t first = 0;
    if (t == ThumbMinY) {
        first = 0;
    } else if (t == ThumbMaxY) {
        first = last;
    } else {
        const double part = (double(t) - ThumbMinY) / (double(ThumbMaxY) - ThumbMinY);
        first = static_cast<std::int32_t>(std::trunc(last * part + 0.5));
    }
    showLinesFrom(std::max(first, 0));
}

void TTextPaging::placeScrollBar(const TContentCfg& face, TButtonState& pageUp,
                                 TButtonState& pageDown, TButtonState& pagePos) {
    platform::Rect s = TextRect;
    shiftEdges(s, face.ScrollBarParams.ExtendRect, true);
    pageUp.Top = s.top;
    pageUp.Left = clamped32(std::int64_t{s.right} - pageUp.Width - 1);
    // Never over the up button, however short the column.
    pageDown.Top = clamped32(std::max(std::int64_t{s.bottom} - pageDown.Height - 1,
                                      std::int64_t{pageUp.Top} + pageUp.Height));
    pageDown.Left = pageUp.Left;
    pagePos.Left = clamped32((std::int64_t{pageDown.Width} - pagePos.Width) / 2 + pageUp.Left);
    pagePos.Top = clamped32(std::int64_t{pageUp.Top} + pageUp.Height + 1);
    ThumbMinY = pagePos.Top;
    ThumbMaxY = clamped32(std::int64_t{pageDown.Top} - pagePos.Height - 1);
}

}  // namespace guide::navigation
