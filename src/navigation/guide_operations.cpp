// The host's operations on the loaded guide and on the guide on screen: they go to the guide,
// which has no window, and to the guide on screen, which decides what is shown.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

bool TFunNavigation::parseConfig(const std::string& dir, const std::string& file) {
    return Guide.parseConfig(dir, file);
}

bool TFunNavigation::loadSteps(const std::string& dir, const std::string& file,
                               std::int32_t& count) {
    return Guide.loadSteps(dir, file, count);
}

bool TFunNavigation::loadStepsXml(const std::string& xml, std::int32_t& count) {
    return Guide.loadStepsXml(xml, count);
}

void TFunNavigation::start() {
    Shown.start();
}

void TFunNavigation::next() {
    Shown.next();
}

void TFunNavigation::previous() {
    Shown.previous();
}

void TFunNavigation::stop() {
    Shown.stop();
}

void TFunNavigation::startOnForm(platform::IHostForm* form) {
    setTargetForm(form);
    // A guide on a host form is what authors work on: from now on the hotkey opens the
    // diagnostics over it.
    HotKey.registerFirstFree();
    start();
}

void TFunNavigation::showOnForm(platform::IHostForm* form) {
    setTargetForm(form ? form : Platform.screen().mainForm());
    Shown.showFirstStep();
}

void TFunNavigation::setTargetForm(platform::IHostForm* form) {
    Shown.setTargetForm(form);
}

void TFunNavigation::targetControl(platform::IHostControl* control) {
    Shown.targetControl(control);
}

void TFunNavigation::targetRect(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height) {
    Shown.targetRect(x, y, width, height);
}

bool TFunNavigation::targetPath(const std::string& findPath) {
    return Shown.targetPath(findPath);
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
    // A host's light area is in screen pixels, as its target rectangles are.
    Shown.applyLightArea(area, true);
}

void TFunNavigation::refresh() {
    Paging.invalidate();
    redrawOverlay();
}

void TFunNavigation::clickTarget() {
    navigation::clickTarget(Shown.state().FrameRect, Shown.state().TargetRect, Platform.mouse(),
                            Platform.windows(), Platform.application());
}

}  // namespace guide::navigation
