// The state of the guide on screen. Only TShownGuide writes it; everyone else reads it through
// TShownGuide::state().
#pragma once

#include <cstdint>
#include <string>

#include "navigation/guide/config_records.h"
#include "navigation/guide/steps_records.h"
#include "navigation/nav_events.h"
#include "platform/host.h"
#include "platform/rect.h"

namespace guide::navigation {

struct TNavState {
    std::int32_t StepIndex = 0;
    const TStepsCfg* CurrentStep = nullptr;  // the step on screen, in the guide's steps
    std::string CurrentFormID;               // the FormID whose face and buttons are applied
    std::string ReloadedStepID;  // the step on screen when its steps were freed, until a move
    TContentCfg Face;            // the current face
    std::string TitleText;
    std::string ContentText;
    platform::Box FrameRect;   // the guided area, in screen coordinates
    platform::Box TargetRect;  // relative to FrameRect's origin; all zero: no target
    platform::IHostForm* TargetForm = nullptr;
    const platform::IHostControl* TargetControl = nullptr;
    bool Running = false;
    TButtonShowEvent OnButtonShow;
};

}  // namespace guide::navigation
