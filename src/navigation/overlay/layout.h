// The overlay's layout as pure functions over values: the frame, the target, what a picture
// measures and the text metrics go in, rectangles and lines come out. Nothing here draws or
// touches a picture; the caller resizes and mirrors the pictures as the results say.
//
// Coordinates are relative to FrameRect's origin unless said otherwise. Every halving truncates
// toward zero, as integer division does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "navigation/guide/config_records.h"
#include "navigation/overlay/display_scale.h"
#include "platform/rect.h"
#include "platform/types.h"

namespace guide::navigation {

// Coordinates stay 32-bit, but a guide file or a host may give any 32-bit value: sums and
// differences are taken in 64 bits and brought back within 32 bits by this.
constexpr std::int32_t clamped32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// What the layout needs to know of a picture: its current size (GetWidth, GetHeight), the size
// of its rendered image, and its content rectangle in picture coordinates.
struct TPictureMetrics {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    platform::Rect Content;
};

// Each edge grows by the value in the same position (add) or shrinks by it. On an X, Y, W, H
// rectangle the third and fourth value change the width and height.
void shiftEdges(platform::Rect& rect, const platform::Rect& by, bool add);
void shiftEdges(platform::Box& rect, const platform::Rect& by, bool add);
void moveRect(platform::Rect& rect, std::int32_t dx, std::int32_t dy);
// Gives rect the size of params and aligns it in the container; an alignment outside the three
// named ones keeps that coordinate.
void placeInContainer(platform::Box& rect, const platform::Box& container,
                      const TParamsCfg& params);
// The target after a fixed-size highlight area is placed in it, or in the frame (at its origin)
// when there is no target in either direction; an area without a width or a height leaves the
// target as it is.
platform::Box placeLightArea(const platform::Box& target, const platform::Box& frame,
                             const TParamsCfg& params);

struct THighLightPlacement {
    std::int32_t Width = 0;  // the picture's new size: its content area covers the grown target
    std::int32_t Height = 0;
    platform::Point Position;  // where the picture's top-left goes
    friend bool operator==(const THighLightPlacement&, const THighLightPlacement&) = default;
};
THighLightPlacement placeHighLight(const TPictureMetrics& picture, const platform::Box& target,
                                   const platform::Rect& extend);

struct TPointerPlacement {
    // From the anchor at the target to the far end; Right < Left and Bottom < Top when mirrored.
    platform::Rect Rect;
    platform::Point Position;  // where the (mirrored) picture's top-left goes
    bool MirrorX = false;  // flip the rendered image horizontally (the target is in the right half)
    bool MirrorY = false;  // and vertically (the target is in the lower half)
    friend bool operator==(const TPointerPlacement&, const TPointerPlacement&) = default;
};
// content: the pointer picture's content rectangle; boxContentWidth: the width of the message
// box picture's content rectangle; stepMargins: the current step's own pointer margins, or null.
TPointerPlacement placePointer(const platform::Rect& content, std::int32_t boxContentWidth,
                               const platform::Box& frame, const platform::Box& target,
                               const platform::Rect* stepMargins);

struct TMessageBoxPlacement {
    platform::Rect ContentBox;  // the placed content box, on which the text is laid out
    platform::Rect Pos;  // MessageBoxPos: the picture's top-left and the content box's far edges
    platform::Box Rect;  // MessageBoxRect: the picture at its rendered size
    friend bool operator==(const TMessageBoxPlacement&, const TMessageBoxPlacement&) = default;
};
// What the message box keeps to beside the frame, in frame coordinates: the screen it may take
// when no clear place is left in the frame, and the highlight picture it leaves clear.
struct TBoxRoom {
    platform::Rect Screen;
    platform::Rect HighLight;
};
// The box at the pointer's far end (centred without a target). Its picture stays within the
// frame, and it covers neither the highlight nor the pointer where a place allows: a box that
// already does so stays as it is; otherwise it takes the clear place nearest to where it wanted
// to be, in the frame first, on the screen beyond it next, and is only pulled into the frame
// when no place is clear.
TMessageBoxPlacement placeMessageBox(const TPictureMetrics& picture, const platform::Rect& margins,
                                     const platform::Box& frame, const platform::Box& target,
                                     const platform::Rect& pointer, const TBoxRoom& room);

// The rectangle a button's X and Y are relative to; none for a container outside the three.
bool buttonContainer(TButtonContainer container, const platform::Box& frame,
                     const platform::Box& messageBoxRect, const platform::Rect& textRect,
                     platform::Box& out);
// Places every button that is not a scroll-bar part, in list order, with its parameters at the
// scale; one whose container is none of the three keeps its place and takes its size.
void layoutButtons(std::vector<std::shared_ptr<TButtonState>>& buttons, const platform::Box& frame,
                   const platform::Box& messageBoxRect, const platform::Rect& textRect,
                   const TDisplayScale& scale = {});

}  // namespace guide::navigation
