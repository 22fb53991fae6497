// What the guide on screen asks of whoever shows it: the navigation object shows it in its overlay
// window over the host's forms or the desktop, guide-preview composes it on a canvas.
#pragma once

#include <string>
#include <vector>

#include "navigation/guide/step_progress.h"
#include "navigation/nav_events.h"
#include "platform/host.h"
#include "platform/types.h"

namespace guide::navigation {

class IGuideView {
  public:
    virtual ~IGuideView() = default;
    // Where a guide on the desktop is shown, in screen coordinates.
    virtual platform::Rect workArea() const = 0;
    // Where the overlay's client area begins on the screen.
    virtual platform::Point overlayOrigin() const = 0;
    // The dots per inch of the monitor that shows most of the area (96 at 100 % display scaling),
    // at which the guide's positions, sizes and fonts are shown over that area.
    virtual std::int32_t dpiAt(const platform::Rect& area) const = 0;
    // The target form is now this one (null: none); its moves and its end are to be followed.
    virtual void followTargetForm(platform::IHostForm* form) = 0;
    // A FindPath is about to be looked up on the host screen.
    virtual void lookingFor(const std::vector<std::string>& findPath) = 0;
    // A step goes on screen: the overlay appears, the focus on the target form when there is one.
    virtual void showOverlay(platform::IHostForm* targetForm) = 0;
    virtual void redrawOverlay() = 0;
    // The synthetic click on the target of the step on screen.
    virtual void clickTarget() = 0;
    // The desktop step on screen follows its icon from now on.
    virtual void followDesktopIcon() = 0;
    // The guide is over: nothing is followed and the overlay goes.
    virtual void hideOverlay() = 0;
    // A step came on screen and is drawn, at this place of the run.
    virtual void stepShown(const TStepsCfg& /*step*/, TStepProgress /*progress*/) {}
    // A guide that was on screen (or that start could not show) ended, for this reason.
    virtual void guideEnded(TGuideEndReason /*reason*/, const std::string& /*text*/) {}
};

}  // namespace guide::navigation
