// The record of one guide step: what it targets, what it says, which face it wears and when its
// target is clicked. Owned by the navigation object's step list, in file order.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "navigation/guide/config_records.h"

namespace guide::navigation {

// How often a step is shown.
enum TShowFlag : std::int32_t {
    SFOnce = 0,           // until it is in the history
    SFAlways = 1,         // even when it is in the history; never counted
    SFOnceWhenFound = 2,  // once, and only when its target is found while loading
};

struct TStepsCfg {
    std::string ID;       // identity of the step, also its key in the history
    std::string FormID;   // the face the step wears
    std::string Title;    // title of the message box
    std::string Content;  // text of the message box
    std::string URL;      // handed to the host by an "ACOpenWeb" button
    TContentCfg Face;     // the form's face with the step's own elements over it
    std::string MenuPath;
    TExecuteTime ExecuteTime = ENone;
    TExecuteType ExecuteType = ETNone;  // kept with the step; nothing depends on it
    std::string FindPath;               // comma-separated name path of the target control
    std::string FuncCode;               // kept with the step; nothing depends on it
    std::string RunParams;              // kept with the step; nothing depends on it
    std::int32_t ShowFlag = SFOnce;
    std::string FunCaption;     // drawn over the target
    std::string DesktopIcoNav;  // caption of the desktop icon that is the target
    friend bool operator==(const TStepsCfg&, const TStepsCfg&) = default;
};

std::ostream& operator<<(std::ostream& out, const TStepsCfg& v);

}  // namespace guide::navigation
