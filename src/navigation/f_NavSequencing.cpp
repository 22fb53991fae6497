// Stopping the guide: hide the overlay and unload what was loaded. Starting and moving between
// steps are in f_NavNotYet.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::stop() {
    Tracker.stop();
    State.CurrentStep = nullptr;
    Locator.forgetDesktopListView();
    Window.hide();
    State.TargetRect = TNavRect{};
    State.Running = false;
    State.OnButtonShow = nullptr;
    Guide.clearSteps();
    Guide.clearFaces();
}

void TFunNavigation::startOnForm(platform::IHostForm* form) {
    setTargetForm(form);
    start();
}

}  // namespace guide::navigation
