// The two rectangles of the whole system: Rect by its edges, as Windows keeps window rectangles,
// and Box by its origin and size, as pictures are drawn and the guided area is measured. Every
// room uses these two and converts between them with boxOf and rectOf.
#pragma once

#include <cstdint>
#include <ostream>

namespace guide::platform {

// Left, top, right, bottom; right and bottom lie just outside.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    constexpr std::int32_t width() const { return right - left; }
    constexpr std::int32_t height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// X, Y, width and height.
struct Box {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    constexpr std::int32_t right() const { return x + width; }
    constexpr std::int32_t bottom() const { return y + height; }
    friend bool operator==(const Box&, const Box&) = default;
};

constexpr Box boxOf(const Rect& r) {
    return Box{r.left, r.top, r.width(), r.height()};
}

constexpr Rect rectOf(const Box& b) {
    return Rect{b.x, b.y, b.right(), b.bottom()};
}

// Readable in test failures: "{10, 20, 110, 220}" (left, top, right, bottom) and
// "{10, 20, 100 x 200}" (x, y, width x height).
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "{" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << "}";
}

}  // namespace guide::platform
