// The state of the guide on screen, held in one place by the navigation object and handed to
// the parts that need it.
#pragma once

#include <cstdint>
#include <string>

#include "navigation/guide/config_records.h"
#include "navigation/guide/steps_records.h"
#include "navigation/nav_events.h"
#include "navigation/overlay/nav_rect.h"
#include "platform/host.h"

namespace guide::navigation {

struct TNavState {
    std::int32_t StepIndex = 0;
    const TStepsCfg* CurrentStep = nullptr;  // the step on screen, in the guide's steps
    std::string CurrentFormID;               // the FormID whose face and buttons are applied
    TContentCfg Face;                        // the current face
    std::string TitleText;
    std::string ContentText;
    TNavRect FrameRect;   // the guided area, in screen coordinates
    TNavRect TargetRect;  // relative to FrameRect's origin; all zero: no target
    platform::IHostForm* TargetForm = nullptr;
    platform::IHostControl* TargetControl = nullptr;
    bool Running = false;
    TButtonClickEvent OnButtonClick;
    TButtonShowEvent OnButtonShow;
    TOpenWebProc OnOpenWeb = nullptr;
    std::int32_t HotKeyID = 0;
};

}  // namespace guide::navigation
