/*
 * Computes a control's rectangle after a resize by solving each axis separately with the same rule
 * and joining the two spans.
 */
#include "platform/shared/anchors.h"

#include "platform/control_forms.h"

namespace guide::platform::shared {

namespace {

struct Span {
    std::int32_t start;
    std::int32_t end;
};

// One axis: the control's span in a client extent that went from designed to now.
Span anchoredSpan(Span placed, std::int32_t designed, std::int32_t now, bool nearEdge,
                  bool farEdge) {
    const std::int32_t grown = now - designed;
    if (nearEdge && farEdge) {
        return Span{placed.start, placed.end + grown};
    }
    if (farEdge) {
        return Span{placed.start + grown, placed.end + grown};
    }
    // Without a positive designed extent there is no share to keep, and the division below would
    // fail on zero.
    if (nearEdge || designed <= 0) {
        return placed;
    }
    const std::int32_t size = placed.end - placed.start;
    // The centre is held doubled so that an odd size loses no half, and in 64 bits so that the
    // product fits. Span 40 to 61 in 100, now 200: 101 * 200 / 100 / 2 = 101, less 10 gives 91 to
    // 112.
    const std::int64_t centre = std::int64_t{placed.start} * 2 + size;
    const auto start = static_cast<std::int32_t>(centre * now / designed / 2 - size / 2);
    return Span{start, start + size};
}

}  // namespace

Rect anchoredRect(const Rect& placed, Point designed, Point now, std::uint32_t anchors) {
    const Span x = anchoredSpan({placed.left, placed.right}, designed.x, now.x,
                                (anchors & anchor::kLeft) != 0, (anchors & anchor::kRight) != 0);
    const Span y = anchoredSpan({placed.top, placed.bottom}, designed.y, now.y,
                                (anchors & anchor::kTop) != 0, (anchors & anchor::kBottom) != 0);
    return Rect{x.start, y.start, x.end, y.end};
}

}  // namespace guide::platform::shared
