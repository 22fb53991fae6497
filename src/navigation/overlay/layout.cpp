#include "navigation/overlay/layout.h"

namespace guide::navigation {

namespace {

// Where a part of the given size starts along one axis of the container: at its start, centred
// (halves truncate toward zero) or at its end, then moved by offset. Other values keep current.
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

}  // namespace

void placeInContainer(TNavRect& rect, const TNavRect& container, const TParamsCfg& params) {
    rect.Width = params.Width;
    rect.Height = params.Height;
    rect.Y =
        alignedStart(params.VerAlign, rect.Y, rect.Height, container.Y, container.Height, params.Y);
    rect.X =
        alignedStart(params.HorAlign, rect.X, rect.Width, container.X, container.Width, params.X);
}

TNavRect placeLightArea(const TNavRect& target, const TNavRect& frame, const TParamsCfg& params) {
    TNavRect placed = target;
    if (params.Width <= 0 || params.Height <= 0) {
        return placed;
    }
    TNavRect container = target;
    if (target.Width <= 0 && target.Height <= 0) {
        container = TNavRect{0, 0, frame.Width, frame.Height};
    }
    placeInContainer(placed, container, params);
    return placed;
}

}  // namespace guide::navigation
