// Where a control of a resized window goes by its anchors: an anchored edge keeps its distance
// to that edge of the client area, a control anchored on both edges of a pair stretches, and one
// anchored on neither keeps its centre at the same share of the client area.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace guide::platform::shared {

// placed is the control's rectangle in a client area of size designed; the result is its
// rectangle in a client area of size now.
Rect anchoredRect(const Rect& placed, Point designed, Point now, std::uint32_t anchors);

}  // namespace guide::platform::shared
