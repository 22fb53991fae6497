// The overlay layout as pure functions: a frame, a target and parameters in, rectangles out.
#pragma once

#include "navigation/guide/config_records.h"
#include "navigation/overlay/nav_rect.h"

namespace guide::navigation {

// Gives rect the parameters' size and places it in the container by the parameters' alignment
// and offset; an alignment out of range keeps that coordinate of rect.
void placeInContainer(TNavRect& rect, const TNavRect& container, const TParamsCfg& params);

// The target after a fixed-size highlight area is placed in it, or in the frame (at its origin)
// when there is no target; an area without a width or a height leaves the target as it is.
TNavRect placeLightArea(const TNavRect& target, const TNavRect& frame, const TParamsCfg& params);

}  // namespace guide::navigation
