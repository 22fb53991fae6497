// How the engine reports: the last error for the host, and a log sink that discards unless
// somebody plugs one in.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::reportError(const std::string& text) {
    LastError = text;
    if (!text.empty()) {
        log(text);
    }
}

void TFunNavigation::log(const std::string& text) {
    if (LogSink) {
        LogSink(text);
    }
}

void TFunNavigation::notYet(const std::string& operation) {
    reportError(operation + ": not yet available in this build");
}

}  // namespace guide::navigation
