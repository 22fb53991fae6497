// A rectangle of the navigation: X, Y, Width, Height in screen pixels (or relative to the
// guided area's origin, as its owner says).
#pragma once

#include <cstdint>
#include <ostream>

namespace guide::navigation {

struct TNavRect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TNavRect&, const TNavRect&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TNavRect& r) {
        return out << "{" << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << "}";
    }
};

}  // namespace guide::navigation
