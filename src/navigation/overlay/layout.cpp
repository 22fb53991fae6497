// Where the highlight, the pointer and the message box go, and the buttons in their containers.
#include "navigation/overlay/layout.h"

#include <algorithm>
#include <utility>

namespace guide::navigation {

namespace {

// Where a part of the given size starts along one axis of the container: at its start, centred
// or at its end, then moved by offset. Other values keep current.
std::int32_t alignedStart(std::uint8_t align, std::int32_t current, std::int32_t size,
                          std::int32_t containerStart, std::int32_t containerSize,
                          std::int32_t offset) {
    switch (align) {
        case 0:
            return containerStart + offset;
        case 1:
            return containerStart + containerSize / 2 - size / 2 + offset;
        case 2:
            return containerStart + containerSize - size + offset;
        default:
            return current;
    }
}

std::int32_t signedBy(std::int32_t value, bool add) {
    return add ? value : -value;
}

// How far the span [low, high) must move to lie within [0, limit): the near edge first.
std::int32_t pullInside(std::int32_t low, std::int32_t high, std::int32_t limit) {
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
    rect.Left += signedBy(by.Left, add);
    rect.Top += signedBy(by.Top, add);
    rect.Right += signedBy(by.Right, add);
    rect.Bottom += signedBy(by.Bottom, add);
}

void shiftEdges(TNavRect& rect, const TFourInts& by, bool add) {
    rect.X += signedBy(by.Left, add);
    rect.Y += signedBy(by.Top, add);
    rect.Width += signedBy(by.Right, add);
    rect.Height += signedBy(by.Bottom, add);
}

void moveRect(TEdgeRect& rect, std::int32_t dx, std::int32_t dy) {
    rect.Left += dx;
    rect.Right += dx;
    rect.Top += dy;
    rect.Bottom += dy;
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
    const std::int32_t dx = (c.Right - c.Left) - target.Width;
    const std::int32_t dy = (c.Bottom - c.Top) - target.Height;
    return THighLightPlacement{
        picture.Width - dx + (extend.Right - extend.Left),
        picture.Height - dy + (extend.Bottom - extend.Top),
        TNavPoint{target.X - c.Left + extend.Left, target.Y - c.Top + extend.Top},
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
    const std::int32_t columnLeft = frame.Width / 2 - boxContentWidth / 2 - 5;
    const std::int32_t columnRight = columnLeft + 5 + boxContentWidth;
    const std::int32_t pw = content.Right - content.Left;
    const std::int32_t ph = content.Bottom - content.Top;

    TPointerPlacement placed;
    TEdgeRect& p = placed.Rect;
    p = TEdgeRect{0, 0, pw, ph};
    // Strict comparisons: a target whose centre lands exactly on the frame's centre stays.
    placed.MirrorX = t.Width / 2 + t.X + pw / 2 > frame.Width / 2;
    if (placed.MirrorX) {
        std::swap(p.Left, p.Right);
    }
    placed.MirrorY = t.Height / 2 + t.Y + ph / 2 > frame.Height / 2;
    std::int32_t up = 0;
    if (placed.MirrorY) {
        std::swap(p.Top, p.Bottom);
        up = t.Height;
    }

    // Hang from the target's bottom centre (its top when mirrored vertically).
    const std::int32_t oldLeft = p.Left;
    const std::int32_t oldTop = p.Top;
    p.Top = t.Y + t.Height - up;
    p.Left = t.Width / 2 + t.X;
    p.Bottom += p.Top - oldTop;
    p.Right += p.Left - oldLeft;

    // Slide toward the column, never taking the anchor beyond the target's edges.
    if (p.Right > p.Left) {
        std::int32_t e = columnLeft - p.Right;
        if (e > 0) {
            e = std::min(e, t.X + t.Width - p.Left);
            moveRect(p, e, 0);
        }
    } else {
        std::int32_t e = p.Right - columnRight;
        if (e > 0) {
            e = std::min(e, p.Left - t.X);
            moveRect(p, -e, 0);
        }
    }
    placed.Position = TNavPoint{std::min(p.Left, p.Right) - content.Left,
                                std::min(p.Top, p.Bottom) - content.Top};
    return placed;
}

TMessageBoxPlacement placeMessageBox(const TPictureMetrics& picture, const TFourInts& margins,
                                     const TNavRect& frame, const TNavRect& target,
                                     const TEdgeRect& pointer) {
    TEdgeRect c = picture.Content;
    shiftEdges(c, margins, true);
    const std::int32_t rightGap = picture.ImageWidth - c.Right;
    const std::int32_t bottomGap = picture.ImageHeight - c.Bottom;
    const std::int32_t offLeft = c.Left;
    const std::int32_t offTop = c.Top;
    const std::int32_t cw = c.Right - c.Left;
    const std::int32_t ch = c.Bottom - c.Top;

    TEdgeRect box;
    box.Left = frame.Width / 2 - cw / 2;
    box.Top = frame.Height / 2 - ch / 2;
    box.Right = box.Left + cw;
    box.Bottom = box.Top + ch;

    if (target.Width > 0 && target.Height > 0) {
        // The box's near corner touches the pointer's far end.
        const std::int32_t dy =
            pointer.Bottom > pointer.Top ? pointer.Bottom - box.Top : pointer.Bottom - box.Bottom;
        const std::int32_t dx =
            pointer.Right > pointer.Left ? pointer.Right - box.Left : pointer.Right - box.Right;
        moveRect(box, dx, dy);
        // Only a box moved both ways is pulled back inside the frame, picture and all.
        if (dx != 0 && dy != 0) {
            const std::int32_t cx =
                pullInside(box.Left - offLeft, box.Right + rightGap, frame.Width);
            const std::int32_t cy =
                pullInside(box.Top - offTop, box.Bottom + bottomGap, frame.Height);
            moveRect(box, cx, cy);
        }
    }

    TMessageBoxPlacement placed;
    placed.ContentBox = box;
    placed.Pos = box;
    placed.Pos.Left -= offLeft;
    placed.Pos.Top -= offTop;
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
            out = TNavRect{textRect.Left, textRect.Top, textRect.Right - textRect.Left,
                           textRect.Bottom - textRect.Top};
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
