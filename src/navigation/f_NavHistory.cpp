// The shown-steps history: one profile section per guide, one key per shown step.
#include <algorithm>

#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide_elements.h"
#include "platform/ignore_case.h"

namespace guide::navigation {

std::string TFunNavigation::effectiveHistoryFile() const {
    return HistoryFile.empty() ? AppDir + "Guide\\GuideHis.dat" : HistoryFile;
}

std::vector<std::string> TFunNavigation::readHistoryKeys() const {
    // Every key name of the section: a large history must not show its later steps again.
    std::vector<std::string> keys = Platform.profiles().keyNames(effectiveHistoryFile(), GuideID);
    std::sort(keys.begin(), keys.end(), platform::LessIgnoreCase{});
    return keys;
}

void TFunNavigation::markShown(bool all) {
    if (HistoryFile.empty()) {
        HistoryFile = AppDir + "Guide\\GuideHis.dat";
    }
    if (all) {
        for (const auto& step : Steps) {
            recordShown(step->ID);
        }
    } else if (CurrentStep != nullptr) {
        recordShown(CurrentStep->ID);
    }
}

void TFunNavigation::recordShown(const std::string& stepId) {
    if (!Platform.profiles().writeString(HistoryFile, GuideID, stepId, "1")) {
        log(internalText("无法写入向导历史文件：") + HistoryFile);
    }
}

void TFunNavigation::compactHistory(const std::vector<std::string>& history,
                                    const std::vector<std::string>& seen) {
    std::vector<std::string> current = seen;
    std::sort(current.begin(), current.end(), platform::LessIgnoreCase{});
    platform::IProfileFiles::Entries kept;
    for (const std::string& key : history) {
        if (std::binary_search(current.begin(), current.end(), key, platform::LessIgnoreCase{})) {
            kept.emplace_back(key, "1");
        }
    }
    // One write replaces the section, so a failure leaves the old history whole.
    if (!Platform.profiles().writeSection(effectiveHistoryFile(), GuideID, kept)) {
        log(internalText("无法写入向导历史文件：") + effectiveHistoryFile());
    }
}

}  // namespace guide::navigation
