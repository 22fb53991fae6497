// Stopping the guide: hide the overlay and unload what was loaded. (Starting and moving
// between steps come with the step sequencing; see f_NavNotYet.)
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::stop() {
    TrackTimer->setEnabled(false);
    CurrentStep = nullptr;
    DesktopListView = platform::kNoWindow;
    hideOverlay();
    TargetRect = TNavRect{};
    Running = false;
    OnButtonShow = nullptr;
    CurrentStep = nullptr;
    Guide.clearSteps();
    Guide.clearFaces();
}

void TFunNavigation::startOnForm(platform::IHostForm* form) {
    setTargetForm(form);
    start();
}

}  // namespace guide::navigation
