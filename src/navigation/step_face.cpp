#include "navigation/step_face.h"

#include "navigation/guide/guide_elements.h"

namespace guide::navigation {

bool switchToStepFace(const TGuide& guide, const TStepsCfg& step, std::string& currentFormID,
                      TButtons& buttons, std::int32_t buttonFontSize, TReporter& reporter,
                      const std::function<void(const TContentCfg&)>& applyFace) {
    if (currentFormID != step.FormID) {
        const TFaceConfig* face = guide.findFace(step.FormID);
        if (!face) {
            reporter.reportError(internalText("步骤ID=") + step.ID +
                                 internalText("未找到对应的FormID"));
            return false;
        }
        // A new face brings its own buttons; the host's go with the old face.
        buttons.clear();
        for (const auto& configured : face->Buttons) {
            if (auto button = buttons.create(*configured, buttonFontSize)) {
                buttons.add(std::move(button));
            }
        }
        applyFace(face->Content);
        currentFormID = step.FormID;
    }
    applyFace(step.Face);
    return true;
}

}  // namespace guide::navigation
