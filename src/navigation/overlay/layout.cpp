// Where the highlight, the pointer and the message box go, and the buttons in their containers.
#include "navigation/overlay/layout.h"

#include <algorithm>
#include <cstdlib>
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

}  // namespace

void shiftEdges(platform::Rect& rect, const platform::Rect& by, bool add) {
    rect.left = clamped(rect.left + signedBy(by.left, add));
    rect.top = clamped(rect.top + signedBy(by.top, add));
    rect.right = clamped(rect.right + signedBy(by.right, add));
    rect.bottom = clamped(rect.bottom + signedBy(by.bottom, add));
}

void shiftEdges(platform::Box& rect, const platform::Rect& by, bool add) {
    rect.x = clamped(rect.x + signedBy(by.left, add));
    rect.y = clamped(rect.y + signedBy(by.top, add));
    rect.width = clamped(rect.width + signedBy(by.right, add));
    rect.height = clamped(rect.height + signedBy(by.bottom, add));
}

void moveRect(platform::Rect& rect, std::int32_t dx, std::int32_t dy) {
    rect.left = clamped(Wide{rect.left} + dx);
    rect.right = clamped(Wide{rect.right} + dx);
    rect.top = clamped(Wide{rect.top} + dy);
    rect.bottom = clamped(Wide{rect.bottom} + dy);
}

void placeInContainer(platform::Box& rect, const platform::Box& container,
                      const TParamsCfg& params) {
    rect.width = params.Width;
    rect.height = params.Height;
    rect.y =
        alignedStart(params.VerAlign, rect.y, rect.height, container.y, container.height, params.Y);
    rect.x =
        alignedStart(params.HorAlign, rect.x, rect.width, container.x, container.width, params.X);
}

platform::Box placeLightArea(const platform::Box& target, const platform::Box& frame,
                             const TParamsCfg& params) {
    if (params.Width <= 0 || params.Height <= 0) {
        return target;
    }
    platform::Box container = target;
    if (target.width <= 0 && target.height <= 0) {
        container = platform::Box{0, 0, frame.width, frame.height};
    }
    platform::Box placed = target;
    placeInContainer(placed, container, params);
    return placed;
}

THighLightPlacement placeHighLight(const TPictureMetrics& picture, const platform::Box& target,
                                   const platform::Rect& extend) {
    const platform::Rect& c = picture.Content;
    const Wide dx = (Wide{c.right} - c.left) - target.width;
    const Wide dy = (Wide{c.bottom} - c.top) - target.height;
    return THighLightPlacement{
        clamped(picture.Width - dx + (Wide{extend.right} - extend.left)),
        clamped(picture.Height - dy + (Wide{extend.bottom} - extend.top)),
        platform::Point{clamped(Wide{target.x} - c.left + extend.left),
                        clamped(Wide{target.y} - c.top + extend.top)},
    };
}

TPointerPlacement placePointer(const platform::Rect& content, std::int32_t boxContentWidth,
                               const platform::Box& frame, const platform::Box& target,
                               const platform::Rect* stepMargins) {
    platform::Box t = target;
    if (stepMargins) {
        shiftEdges(t, *stepMargins, true);
    }
    // The message box column: its centred content box, widened by 5 pixels on the left only.
    const Wide columnLeft = Wide{frame.width} / 2 - boxContentWidth / 2 - 5;
    const Wide columnRight = columnLeft + 5 + boxContentWidth;
    const std::int32_t pw = clamped(Wide{content.right} - content.left);
    const std::int32_t ph = clamped(Wide{content.bottom} - content.top);

    TPointerPlacement placed;
    platform::Rect& p = placed.Rect;
    p = platform::Rect{0, 0, pw, ph};
    // Strict comparisons: a target whose centre lands exactly on the frame's centre stays.
    placed.MirrorX = t.width / 2 + Wide{t.x} + pw / 2 > frame.width / 2;
    if (placed.MirrorX) {
        std::swap(p.left, p.right);
    }
    placed.MirrorY = t.height / 2 + Wide{t.y} + ph / 2 > frame.height / 2;
    Wide up = 0;
    if (placed.MirrorY) {
        std::swap(p.top, p.bottom);
        up = t.height;
    }

    // Hang from the target's bottom centre (its top when mirrored vertically).
    const std::int32_t oldLeft = p.left;
    const std::int32_t oldTop = p.top;
    p.top = clamped(Wide{t.y} + t.height - up);
    p.left = clamped(t.width / 2 + Wide{t.x});
    p.bottom = clamped(Wide{p.bottom} + p.top - oldTop);
    p.right = clamped(Wide{p.right} + p.left - oldLeft);

    // Slide toward the column, never taking the anchor beyond the target's edges.
    if (p.right > p.left) {
        Wide e = columnLeft - p.right;
        if (e > 0) {
            e = std::min(e, Wide{t.x} + t.width - p.left);
            moveRect(p, clamped(e), 0);
        }
    } else {
        Wide e = p.right - columnRight;
        if (e > 0) {
            e = std::min(e, Wide{p.left} - t.x);
            moveRect(p, clamped(-e), 0);
        }
    }
    placed.Position = platform::Point{clamped(Wide{std::min(p.left, p.right)} - content.left),
                                      clamped(Wide{std::min(p.top, p.bottom)} - content.top)};
    return placed;
}

namespace {

// How far the message box picture reaches beyond its content box on each side.
struct TPictureGaps {
    Wide Left = 0;
    Wide Top = 0;
    Wide Right = 0;
    Wide Bottom = 0;
};

platform::Rect movedBy(const platform::Rect& rect, Wide dx, Wide dy) {
    platform::Rect moved = rect;
    moveRect(moved, clamped(dx), clamped(dy));
    return moved;
}

// The picture around a content box, in 64 bits so that hostile sizes compare truly.
struct TWideRect {
    Wide Left, Top, Right, Bottom;
};
TWideRect pictureAround(const platform::Rect& box, const TPictureGaps& gaps) {
    return TWideRect{box.left - gaps.Left, box.top - gaps.Top, box.right + gaps.Right,
                     box.bottom + gaps.Bottom};
}
TWideRect wide(const platform::Rect& r) {
    return TWideRect{std::min<Wide>(r.left, r.right), std::min<Wide>(r.top, r.bottom),
                     std::max<Wide>(r.left, r.right), std::max<Wide>(r.top, r.bottom)};
}

// Rectangles that only touch do not overlap; an empty one overlaps nothing.
bool overlaps(const TWideRect& a, const TWideRect& b) {
    return a.Left < a.Right && a.Top < a.Bottom && b.Left < b.Right && b.Top < b.Bottom &&
           a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool wholeIn(const TWideRect& picture, const platform::Rect& area) {
    return picture.Left >= area.left && picture.Top >= area.top && picture.Right <= area.right &&
           picture.Bottom <= area.bottom;
}

// How far the span [low, high) must move to lie within [start, end): the near edge first.
Wide pullInto(Wide low, Wide high, Wide start, Wide end) {
    if (low < start) {
        return start - low;
    }
    if (high > end) {
        return end - high;
    }
    return 0;
}

// The content box moved the least so that its picture lies within the area.
platform::Rect pulledInto(const platform::Rect& box, const TPictureGaps& gaps,
                          const platform::Rect& area) {
    const TWideRect picture = pictureAround(box, gaps);
    return movedBy(box, pullInto(picture.Left, picture.Right, area.left, area.right),
                   pullInto(picture.Top, picture.Bottom, area.top, area.bottom));
}

// What the box leaves clear: its picture the highlight, its content box (where the pointer's
// far end touches it) the pointer.
struct TKeptClear {
    TWideRect HighLight;
    TWideRect Pointer;
    bool clearOf(const platform::Rect& box, const TPictureGaps& gaps) const {
        return !overlaps(pictureAround(box, gaps), HighLight) && !overlaps(wide(box), Pointer);
    }
};

// The box beside the highlight and the pointer on each side, where it stood along the other
// axis.
std::vector<platform::Rect> besideTheTarget(const platform::Rect& box, const TPictureGaps& gaps,
                                            const TKeptClear& kept) {
    const Wide below = std::max(kept.Pointer.Bottom, kept.HighLight.Bottom + gaps.Top);
    const Wide above = std::min(kept.Pointer.Top, kept.HighLight.Top - gaps.Bottom);
    const Wide right = std::max(kept.Pointer.Right, kept.HighLight.Right + gaps.Left);
    const Wide left = std::min(kept.Pointer.Left, kept.HighLight.Left - gaps.Right);
    return {movedBy(box, 0, below - box.top), movedBy(box, 0, above - box.bottom),
            movedBy(box, right - box.left, 0), movedBy(box, left - box.right, 0)};
}

// How far apart two places of the box are, along both axes.
Wide distance(const platform::Rect& a, const platform::Rect& b) {
    return std::abs(Wide{a.left} - b.left) + std::abs(Wide{a.top} - b.top);
}

// The clear place within the area nearest to where the box wanted to be, if there is one.
bool clearPlaceIn(const platform::Rect& wanted, const TPictureGaps& gaps, const TKeptClear& kept,
                  const platform::Rect& area, platform::Rect& found) {
    std::vector<platform::Rect> candidates = besideTheTarget(wanted, gaps, kept);
    candidates.insert(candidates.begin(), wanted);
    bool any = false;
    for (const platform::Rect& candidate : candidates) {
        const platform::Rect placed = pulledInto(candidate, gaps, area);
        if (!wholeIn(pictureAround(placed, gaps), area) || !kept.clearOf(placed, gaps)) {
            continue;
        }
        if (!any || distance(placed, wanted) < distance(found, wanted)) {
            found = placed;
            any = true;
        }
    }
    return any;
}

// A box whose picture lies within the frame and leaves the target and the pointer clear stays;
// otherwise the clear place within the frame nearest to where it wanted to be, then within the
// room beyond the frame, and when no place is clear, where it wanted to be pulled into the
// frame.
platform::Rect keptInView(const platform::Rect& wanted, const platform::Rect& placed,
                          const TPictureGaps& gaps, const TKeptClear& kept,
                          const platform::Rect& frame, const platform::Rect& room) {
    if (wholeIn(pictureAround(placed, gaps), frame) && kept.clearOf(placed, gaps)) {
        return placed;
    }
    platform::Rect found;
    if (clearPlaceIn(wanted, gaps, kept, frame, found) ||
        clearPlaceIn(wanted, gaps, kept, room, found)) {
        return found;
    }
    return pulledInto(wanted, gaps, frame);
}

}  // namespace

TMessageBoxPlacement placeMessageBox(const TPictureMetrics& picture, const platform::Rect& margins,
                                     const platform::Box& frame, const platform::Box& target,
                                     const platform::Rect& pointer, const TBoxRoom& room) {
    platform::Rect c = picture.Content;
    shiftEdges(c, margins, true);
    const TPictureGaps gaps{c.left, c.top, Wide{picture.ImageWidth} - c.right,
                            Wide{picture.ImageHeight} - c.bottom};
    const Wide cw = Wide{c.right} - c.left;
    const Wide ch = Wide{c.bottom} - c.top;
    const platform::Rect inFrame{0, 0, frame.width, frame.height};

    platform::Rect box;
    box.left = clamped(frame.width / 2 - cw / 2);
    box.top = clamped(frame.height / 2 - ch / 2);
    box.right = clamped(box.left + cw);
    box.bottom = clamped(box.top + ch);

    if (target.width > 0 && target.height > 0) {
        // The box's near corner touches the pointer's far end.
        const Wide dy = pointer.bottom > pointer.top ? Wide{pointer.bottom} - box.top
                                                     : Wide{pointer.bottom} - box.bottom;
        const Wide dx = pointer.right > pointer.left ? Wide{pointer.right} - box.left
                                                     : Wide{pointer.right} - box.right;
        moveRect(box, clamped(dx), clamped(dy));
        const platform::Rect wanted = box;
        // A box moved both ways is pulled back inside the frame, picture and all.
        if (dx != 0 && dy != 0) {
            box = pulledInto(box, gaps, inFrame);
        }
        box = keptInView(wanted, box, gaps, TKeptClear{wide(room.HighLight), wide(pointer)},
                         inFrame, room.Screen);
    } else if (!wholeIn(pictureAround(box, gaps), inFrame)) {
        box = pulledInto(box, gaps, inFrame);
    }

    TMessageBoxPlacement placed;
    placed.ContentBox = box;
    placed.Pos = box;
    placed.Pos.left = clamped(Wide{placed.Pos.left} - gaps.Left);
    placed.Pos.top = clamped(Wide{placed.Pos.top} - gaps.Top);
    placed.Rect =
        platform::Box{placed.Pos.left, placed.Pos.top, picture.ImageWidth, picture.ImageHeight};
    return placed;
}

bool buttonContainer(TButtonContainer container, const platform::Box& frame,
                     const platform::Box& messageBoxRect, const platform::Rect& textRect,
                     platform::Box& out) {
    switch (container) {
        case RCForm:
            out = platform::Box{0, 0, frame.width, frame.height};
            return true;
        case RCMsgBox:
            out = messageBoxRect;
            return true;
        case RCMsgArea:
            out = platform::Box{textRect.left, textRect.top,
                                clamped(Wide{textRect.right} - textRect.left),
                                clamped(Wide{textRect.bottom} - textRect.top)};
            return true;
    }
    return false;
}

void layoutButtons(std::vector<std::shared_ptr<TButtonState>>& buttons, const platform::Box& frame,
                   const platform::Box& messageBoxRect, const platform::Rect& textRect,
                   const TDisplayScale& scale) {
    for (auto& button : buttons) {
        if (button->System) {
            continue;
        }
        const TParamsCfg params = scale.params(button->Params);
        platform::Box placed{button->Left, button->Top, params.Width, params.Height};
        platform::Box container;
        if (buttonContainer(button->Container, frame, messageBoxRect, textRect, container)) {
            placeInContainer(placed, container, params);
        }
        button->Left = placed.x;
        button->Top = placed.y;
        button->Width = placed.width;
        button->Height = placed.height;
    }
}

}  // namespace guide::navigation
