// Where the highlight, the pointer and the message box go, and the buttons in their containers.
#include "navigation/overlay/layout.h"

#include <algorithm>
#include <utility>

namespace guide::navigation {

namespace {

using Wide = std::int64_t;

constexpr std::int32_t clamped(Wide value) {
    return clamped32(value);
}

// Where a part of the given size starts along one axis of the container: at its start, centred
// or at its end, then moved by offset. Other values keep current.
std::int32_t alignedStart(std::uint8_t align, std::int32_t current, std::int32_t size,
                          std::int32_t containerStart, std::int32_t containerSize,
                          std::int32_t offset) {
    switch (align) {
        case 0:
            return clamped(Wide{containerStart} + offset);
        case 1:
            return clamped(Wide{containerStart} + containerSize / 2 - size / 2 + offset);
        case 2:
            return clamped(Wide{containerStart} + containerSize - size + offset);
        default:
            return current;
    }
}

Wide signedBy(std::int32_t value, bool add) {
    return add ? Wide{value} : -Wide{value};
}

// How far the span [low, high) must move to lie within [0, limit): the near edge first.
Wide pullInside(Wide low, Wide high, Wide limit) {
    if (low < 0) {
        return -low;
    }
    if (high > limit) {
        return limit - high;
    }
    return 0;
}

}  // namespace

void shiftEdges(TEdgeRect& rect, const TFourInts& by, bool add) {
    rect.Left = clamped(rect.Left + signedBy(by.Left, add));
    rect.Top = clamped(rect.Top + signedBy(by.Top, add));
    rect.Right = clamped(rect.Right + signedBy(by.Right, add));
    rect.Bottom = clamped(rect.Bottom + signedBy(by.Bottom, add));
}

void shiftEdges(TNavRect& rect, const TFourInts& by, bool add) {
    rect.X = clamped(rect.X + signedBy(by.Left, add));
    rect.Y = clamped(rect.Y + signedBy(by.Top, add));
    rect.Width = clamped(rect.Width + signedBy(by.Right, add));
    rect.Height = clamped(rect.Height + signedBy(by.Bottom, add));
}

void moveRect(TEdgeRect& rect, std::int32_t dx, std::int32_t dy) {
    rect.Left = clamped(Wide{rect.Left} + dx);
    rect.Right = clamped(Wide{rect.Right} + dx);
    rect.Top = clamped(Wide{rect.Top} + dy);
    rect.Bottom = clamped(Wide{rect.Bottom} + dy);
}

void placeInContainer(TNavRect& rect, const TNavRect& container, const TParamsCfg& params) {
    rect.Width = params.Width;
    rect.Height = params.Height;
    rect.Y =
        alignedStart(params.VerAlign, rect.Y, rect.Height, container.Y, container.Height, params.Y);
    rect.X =
        alignedStart(params.HorAlign, rect.X, rect.Width, container.X, container.Width, params.X);
}

TNavRect placeLightArea(const TNavRect& target, const TNavRect& frame, const TParamsCfg& params) {
    if (params.Width <= 0 || params.Height <= 0) {
        return target;
    }
    TNavRect container = target;
    if (target.Width <= 0 && target.Height <= 0) {
        container = TNavRect{0, 0, frame.Width, frame.Height};
    }
    TNavRect placed = target;
    placeInContainer(placed, container, params);
    return placed;
}

THighLightPlacement placeHighLight(const TPictureMetrics& picture, const TNavRect& target,
                                   const TFourInts& extend) {
    const TEdgeRect& c = picture.Content;
    const Wide dx = (Wide{c.Right} - c.Left) - target.Width;
    const Wide dy = (Wide{c.Bottom} - c.Top) - target.Height;
    return THighLightPlacement{
        clamped(picture.Width - dx + (Wide{extend.Right} - extend.Left)),
        clamped(picture.Height - dy + (Wide{extend.Bottom} - extend.Top)),
        TNavPoint{clamped(Wide{target.X} - c.Left + extend.Left),
                  clamped(Wide{target.Y} - c.Top + extend.Top)},
    };
}

TPointerPlacement placePointer(const TEdgeRect& content, std::int32_t boxContentWidth,
                               const TNavRect& frame, const TNavRect& target,
                               const TFourInts* stepMargins) {
    TNavRect t = target;
    if (stepMargins) {
        shiftEdges(t, *stepMargins, true);
    }
    // The message box column: its centred content box, widened by 5 pixels on the left only.
    const Wide columnLeft = Wide{frame.Width} / 2 - boxContentWidth / 2 - 5;
    const Wide columnRight = columnLeft + 5 + boxContentWidth;
    const std::int32_t pw = clamped(Wide{content.Right} - content.Left);
    const std::int32_t ph = clamped(Wide{content.Bottom} - content.Top);

    TPointerPlacement placed;
    TEdgeRect& p = placed.Rect;
    p = TEdgeRect{0, 0, pw, ph};
    // Strict comparisons: a target whose centre lands exactly on the frame's centre stays.
    placed.MirrorX = t.Width / 2 + Wide{t.X} + pw / 2 > frame.Width / 2;
    if (placed.MirrorX) {
        std::swap(p.Left, p.Right);
    }
    placed.MirrorY = t.Height / 2 + Wide{t.Y} + ph / 2 > frame.Height / 2;
    Wide up = 0;
    if (placed.MirrorY) {
        std::swap(p.Top, p.Bottom);
        up = t.Height;
    }

    // Hang from the target's bottom centre (its top when mirrored vertically).
    const std::int32_t oldLeft = p.Left;
    const std::int32_t oldTop = p.Top;
    p.Top = clamped(Wide{t.Y} + t.Height - up);
    p.Left = clamped(t.Width / 2 + Wide{t.X});
    p.Bottom = clamped(Wide{p.Bottom} + p.Top - oldTop);
    p.Right = clamped(Wide{p.Right} + p.Left - oldLeft);

    // Slide toward the column, never taking the anchor beyond the target's edges.
    if (p.Right > p.Left) {
        Wide e = columnLeft - p.Right;
        if (e > 0) {
            e = std::min(e, Wide{t.X} + t.Width - p.Left);
            moveRect(p, clamped(e), 0);
        }
    } else {
        Wide e = p.Right - columnRight;
        if (e > 0) {
            e = std::min(e, Wide{p.Left} - t.X);
            moveRect(p, clamped(-e), 0);
        }
    }
    placed.Position = TNavPoint{clamped(Wide{std::min(p.Left, p.Right)} - content.Left),
                                clamped(Wide{std::min(p.Top, p.Bottom)} - content.Top)};
    return placed;
}

TMessageBoxPlacement placeMessageBox(const TPictureMetrics& picture, const TFourInts& margins,
                                     const TNavRect& frame, const TNavRect& target,
                                     const TEdgeRect& pointer) {
    TEdgeRect c = picture.Content;
    shiftEdges(c, margins, true);
    const Wide rightGap = Wide{picture.ImageWidth} - c.Right;
    const Wide bottomGap = Wide{picture.ImageHeight} - c.Bottom;
    const std::int32_t offLeft = c.Left;
    const std::int32_t offTop = c.Top;
    const Wide cw = Wide{c.Right} - c.Left;
    const Wide ch = Wide{c.Bottom} - c.Top;

    TEdgeRect box;
    box.Left = clamped(frame.Width / 2 - cw / 2);
    box.Top = clamped(frame.Height / 2 - ch / 2);
    box.Right = clamped(box.Left + cw);
    box.Bottom = clamped(box.Top + ch);

    if (target.Width > 0 && target.Height > 0) {
        // The box's near corner touches the pointer's far end.
        const Wide dy = pointer.Bottom > pointer.Top ? Wide{pointer.Bottom} - box.Top
                                                     : Wide{pointer.Bottom} - box.Bottom;
        const Wide dx = pointer.Right > pointer.Left ? Wide{pointer.Right} - box.Left
                                                     : Wide{pointer.Right} - box.Right;
        moveRect(box, clamped(dx), clamped(dy));
        // Only a box moved both ways is pulled back inside the frame, picture and all.
        if (dx != 0 && dy != 0) {
            const Wide cx = pullInside(Wide{box.Left} - offLeft, box.Right + rightGap, frame.Width);
            const Wide cy =
                pullInside(Wide{box.Top} - offTop, box.Bottom + bottomGap, frame.Height);
            moveRect(box, clamped(cx), clamped(cy));
        }
    }

    TMessageBoxPlacement placed;
    placed.ContentBox = box;
    placed.Pos = box;
    placed.Pos.Left = clamped(Wide{placed.Pos.Left} - offLeft);
    placed.Pos.Top = clamped(Wide{placed.Pos.Top} - offTop);
    placed.Rect =
        TNavRect{placed.Pos.Left, placed.Pos.Top, picture.ImageWidth, picture.ImageHeight};
    return placed;
}

bool buttonContainer(TButtonContainer container, const TNavRect& frame,
                     const TNavRect& messageBoxRect, const TEdgeRect& textRect, TNavRect& out) {
    switch (container) {
        case RCForm:
            out = TNavRect{0, 0, frame.Width, frame.Height};
            return true;
        case RCMsgBox:
            out = messageBoxRect;
            return true;
        case RCMsgArea:
            out =
                TNavRect{textRect.Left, textRect.Top, clamped(Wide{textRect.Right} - textRect.Left),
                         clamped(Wide{textRect.Bottom} - textRect.Top)};
            return true;
    }
    return false;
}

void layoutButtons(std::vector<std::shared_ptr<TButtonState>>& buttons, const TNavRect& frame,
                   const TNavRect& messageBoxRect, const TEdgeRect& textRect) {
    for (auto& button : buttons) {
        TNavRect container;
        if (button->System ||
            !buttonContainer(button->Container, frame, messageBoxRect, textRect, container)) {
            continue;
        }
        TNavRect placed{button->Left, button->Top, button->Width, button->Height};
        placeInContainer(placed, container, button->Params);
        button->Left = placed.X;
        button->Top = placed.Y;
        button->Width = placed.Width;
        button->Height = placed.Height;
    }
}

}  // namespace guide::navigation
