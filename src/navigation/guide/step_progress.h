// How far the user is: where the step on screen stands among the steps this run shows, as a
// face's progress text counts them ("{step} / {steps}"). The steps a run shows are those the
// load kept (the history and ShowFlag decided that), from the one the run starts with: start
// begins at the first desktop-icon step when the guide has one, else at the first step.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "navigation/guide/steps_records.h"

namespace guide::navigation {

struct TStepProgress {
    std::int32_t Step = 0;   // the place of the current step, 1 for the run's first
    std::int32_t Steps = 0;  // how many steps the run shows
    friend bool operator==(const TStepProgress&, const TStepProgress&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TStepProgress& p) {
        return out << p.Step << " of " << p.Steps;
    }
};

// The index of the step a run starts with; 0 for no step.
std::int32_t firstStepOfRun(const std::vector<std::unique_ptr<TStepsCfg>>& steps);

// The progress of the step at index current of count loaded steps in a run that started at
// index first. A step before first (reached with "previous") starts the count there instead.
TStepProgress stepProgress(std::int32_t count, std::int32_t first, std::int32_t current);

// The format with every "{step}" and "{steps}" replaced by the numbers; other text stays.
std::string formatProgress(const std::string& format, const TStepProgress& progress);

}  // namespace guide::navigation
