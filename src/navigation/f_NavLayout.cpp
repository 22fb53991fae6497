// The parts of the overlay layout the engine needs now: a fixed-size highlight area placed in
// the target or the frame.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::placeInContainer(TNavRect& rect, const TNavRect& container,
                                      const TParamsCfg& params) {
    // The size is set first because the middle, bottom and right cases compute with it. A
    // container that is the same object as rect would be overwritten here.
    rect.Width = params.Width;
    rect.Height = params.Height;
    switch (params.VerAlign) {
        case VATop:
            rect.Y = container.Y + params.Y;
            break;
        case VAMid:
            // Container Y 100 and height 50, own height 20 and offset 3 give 100 + 25 - 10 + 3 =
            // 118. Both halves are rounded separately.
            rect.Y = container.Y + container.Height / 2 - rect.Height / 2 + params.Y;
            break;
        case VABottom:
            rect.Y = container.Y + container.Height - rect.Height + params.Y;
            break;
    }
    switch (params.HorAlign) {
        case HALeft:
            rect.X = container.X + params.X;
            break;
        case HAMid:
            rect.X = container.X + container.Width / 2 - rect.Width / 2 + params.X;
            break;
        case HARight:
            rect.X = container.X + container.Width - rect.Width + params.X;
            break;
    }
}

void TFunNavigation::applyLightArea(const TParamsCfg& params) {
    if (params.Width <= 0 || params.Height <= 0) {
        return;
    }
    // A copy, since placeInContainer writes to TargetRect while it still reads the container.
    TNavRect container = TargetRect;
    if (TargetRect.Width <= 0 && TargetRect.Height <= 0) {
        // Without a target the whole frame is the container, counted from its own corner at 0,0
        // and not from its screen position.
        container = TNavRect{0, 0, FrameRect.Width, FrameRect.Height};
    }
    placeInContainer(TargetRect, container, params);
}

}  // namespace guide::navigation
