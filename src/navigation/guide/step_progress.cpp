#include "navigation/guide/step_progress.h"

#include <algorithm>
#include <string_view>

namespace guide::navigation {

std::int32_t firstStepOfRun(const std::vector<std::unique_ptr<TStepsCfg>>& steps) {
    const auto desktop = std::find_if(
        steps.begin(), steps.end(), [](const auto& step) { return !step->DesktopIcoNav.empty(); });
    return desktop == steps.end() ? 0 : std::int32_t(desktop - steps.begin());
}

TStepProgress stepProgress(std::int32_t count, std::int32_t first, std::int32_t current) {
    if (count <= 0 || current < 0 || current >= count) {
        return {};
    }
    const std::int32_t from = std::clamp(std::min(first, current), 0, count - 1);
    return TStepProgress{current - from + 1, count - from};
}

std::string formatProgress(const std::string& format, const TStepProgress& progress) {
    static constexpr std::string_view kSteps = "{steps}";
    static constexpr std::string_view kStep = "{step}";
    std::string text;
    for (std::size_t i = 0; i < format.size();) {
        const std::string_view rest = std::string_view(format).substr(i);
        if (rest.starts_with(kSteps)) {
            text += std::to_string(progress.Steps);
            i += kSteps.size();
        } else if (rest.starts_with(kStep)) {
            text += std::to_string(progress.Step);
            i += kStep.size();
        } else {
            text += format[i++];
        }
    }
    return text;
}

}  // namespace guide::navigation
