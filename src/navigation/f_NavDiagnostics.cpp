// The diagnostics: the name path of the window under the mouse and the hotkey that shows it.
// They report that they are not available and change nothing.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::getPathAtCursor(std::string&, std::string&, std::string&, std::string&) {
    notYet("getPathAtCursor (diagnostics)");
}

void TFunNavigation::notYet(const std::string& operation) {
    Reporter.reportError(operation + ": not yet available in this build");
}

}  // namespace guide::navigation
