// Texts of the message box, the target rectangle and the highlight area as a host sets them.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/overlay/layout.h"

namespace guide::navigation {

void TFunNavigation::setTitle(const std::string& title) {
    if (title != State.TitleText) {
        State.TitleText = title;
        Paging.invalidate();
    }
}

void TFunNavigation::setContent(const std::string& content) {
    if (content != State.ContentText) {
        State.ContentText = content;
        Paging.invalidate();
    }
}

// The host counts from the frame's edge; the target starts one pixel inside it.
void TFunNavigation::targetRect(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height) {
    State.TargetRect = TNavRect{x + 1, y + 1, width, height};
}

void TFunNavigation::setLightArea(std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, TVerAlign verAlign, THorAlign horAlign) {
    TParamsCfg area;
    area.X = x;
    area.Y = y;
    area.Width = width;
    area.Height = height;
    area.VerAlign = verAlign;
    area.HorAlign = horAlign;
    applyLightArea(area);
}

void TFunNavigation::applyLightArea(const TParamsCfg& params) {
    State.TargetRect = placeLightArea(State.TargetRect, State.FrameRect, params);
}

void TFunNavigation::refresh() {
    Paging.invalidate();
    redrawOverlay();
}

}  // namespace guide::navigation
