// Operations that later work builds: the guide files, step sequencing, target resolution, the
// simulated click and the diagnostics. Each says so through reportError and changes nothing,
// so a host or the start-up sequence sees a plain failure instead of a guide that seems to run.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

bool TFunNavigation::parseConfig(const std::string&, const std::string&) {
    notYet("parseConfig (guide files)");
    return false;
}

void TFunNavigation::start() {
    notYet("start (step sequencing)");
}

void TFunNavigation::next() {
    notYet("next (step sequencing)");
}

void TFunNavigation::previous() {
    notYet("previous (step sequencing)");
}

void TFunNavigation::showOnForm(platform::IHostForm*) {
    notYet("showOnForm (step sequencing)");
}

void TFunNavigation::clickTarget() {
    notYet("clickTarget (simulated click)");
}

void TFunNavigation::targetControl(platform::IHostControl*) {
    notYet("targetControl (target resolution)");
}

bool TFunNavigation::targetPath(const std::string&) {
    notYet("targetPath (target resolution)");
    return false;
}

void TFunNavigation::getPathAtCursor(std::string&, std::string&, std::string&, std::string&) {
    notYet("getPathAtCursor (diagnostics)");
}

bool TFunNavigation::loadSteps(const std::string&, const std::string&, std::int32_t&) {
    notYet("loadSteps (guide files)");
    return false;
}

bool TFunNavigation::loadStepsXml(const std::string&, std::int32_t&) {
    notYet("loadStepsXml (guide files)");
    return false;
}

}  // namespace guide::navigation
