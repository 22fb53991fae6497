// The host's operations on the loaded guide: they go to the guide, which has no window.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

bool TFunNavigation::parseConfig(const std::string& dir, const std::string& file) {
    return Guide.parseConfig(dir, file);
}

bool TFunNavigation::loadSteps(const std::string& dir, const std::string& file,
                               std::int32_t& count) {
    return Guide.loadSteps(dir, file, count);
}

bool TFunNavigation::loadStepsXml(const std::string& xml, std::int32_t& count) {
    return Guide.loadStepsXml(xml, count);
}

}  // namespace guide::navigation
