// The host's event types: button clicks, the per-button show filter and the web-address handler;
// and the lifecycle of a guide on screen: each step shown, and the end with its reason.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace guide::navigation {

class TFunNavigation;

// Bound to an object: (Sender, Action, Caption, Text in/out). The engine passes an empty Text and
// ignores what the handler leaves in it.
using TButtonClickEvent = std::function<void(TFunNavigation& sender, const std::string& action,
                                             const std::string& caption, std::string& text)>;

// Bound to an object: (Action, Caption in/out) -> false hides the button; a changed caption stays.
using TButtonShowEvent = std::function<bool(const std::string& action, std::string& caption)>;

// A plain function, not bound to an object: (Sender, URL, Text in/out); the result is ignored.
using TOpenWebProc = void (*)(TFunNavigation* sender, const std::string& url, std::string& text);

// Why a guide on screen ended.
enum class TGuideEndReason : std::uint8_t {
    Finished,         // the last step was left with "next", or a "finish" button was pressed
    Closed,           // the user closed it ("ACClose", Esc)
    LeftBeforeFirst,  // "previous" on the first step
    StoppedByHost,    // the host called stop
    FormDestroyed,    // the target form was freed
    NothingToShow,    // start found no step it could show
    Error,            // a step could not be shown; the text says why
};
// The reason's name, as logs and the sample host write it ("Finished", ...).
constexpr const char* guideEndReasonName(TGuideEndReason reason) {
    switch (reason) {
        case TGuideEndReason::Finished:
            return "Finished";
        case TGuideEndReason::Closed:
            return "Closed";
        case TGuideEndReason::LeftBeforeFirst:
            return "LeftBeforeFirst";
        case TGuideEndReason::StoppedByHost:
            return "StoppedByHost";
        case TGuideEndReason::FormDestroyed:
            return "FormDestroyed";
        case TGuideEndReason::NothingToShow:
            return "NothingToShow";
        case TGuideEndReason::Error:
            return "Error";
    }
    return "?";
}

// (Sender, the step's ID, its place among the steps this run shows (1 for the first), how many
// those are). Every argument is the callee's own copy.
using TStepShownEvent = std::function<void(TFunNavigation& sender, std::string stepId,
                                           std::int32_t step, std::int32_t steps)>;
// (Sender, why, the error's text for Error and NothingToShow, else empty).
using TGuideEndedEvent =
    std::function<void(TFunNavigation& sender, TGuideEndReason reason, std::string text)>;

}  // namespace guide::navigation
