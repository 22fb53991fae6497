// The operations the navigation object does not offer: step sequencing and the diagnostics.
// Each reports through reportError that it is "not yet available" and
// changes nothing, so a host or the start-up sequence sees a plain failure instead of a guide that
// seems to run.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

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

void TFunNavigation::getPathAtCursor(std::string&, std::string&, std::string&, std::string&) {
    notYet("getPathAtCursor (diagnostics)");
}

void TFunNavigation::notYet(const std::string& operation) {
    Reporter.reportError(operation + ": not yet available in this build");
}

}  // namespace guide::navigation
