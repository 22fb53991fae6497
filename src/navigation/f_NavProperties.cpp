// Texts of the message box and the target rectangle as a host sets them.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::setTitle(const std::string& title) {
    if (title != TitleText) {
        TitleText = title;
        invalidateLayout();
    }
}

void TFunNavigation::setContent(const std::string& content) {
    if (content != ContentText) {
        ContentText = content;
        invalidateLayout();
    }
}

// The host counts from the frame's edge; the target starts one pixel inside it.
void TFunNavigation::targetRect(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height) {
    TargetRect = TNavRect{x + 1, y + 1, width, height};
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

void TFunNavigation::refresh() {
    invalidateLayout();
    redrawOverlay();
}

}  // namespace guide::navigation
