// How GoogleTest prints the layout's values when a comparison fails.
#pragma once

#include <ostream>

#include "navigation/overlay/layout.h"

namespace guide::navigation {

inline void PrintTo(const platform::Rect& r, std::ostream* out) {
    *out << "(L " << r.left << ", T " << r.top << ", R " << r.right << ", B " << r.bottom << ")";
}
inline void PrintTo(const platform::Box& r, std::ostream* out) {
    *out << "(X " << r.x << ", Y " << r.y << ", W " << r.width << ", H " << r.height << ")";
}
inline void PrintTo(const platform::Point& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

}  // namespace guide::navigation
