// The face a step is shown with: its form's face, with that form's buttons, when the step belongs
// to another form than the one before, then the step's own face over it. The navigation object
// and guide-preview switch faces alike, so that a preview shows what the user will see.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "navigation/guide/guide.h"
#include "navigation/guide/reporter.h"
#include "navigation/overlay/buttons.h"

namespace guide::navigation {

// Applies the step's faces through applyFace. When step.FormID differs from currentFormID, the
// buttons of that form's face (made at buttonFontSize) replace the old ones, its content is
// applied first and currentFormID becomes the step's. False, with the report in the last error
// and nothing changed, when the FormID names no face.
bool switchToStepFace(const TGuide& guide, const TStepsCfg& step, std::string& currentFormID,
                      TButtons& buttons, std::int32_t buttonFontSize, TReporter& reporter,
                      const std::function<void(const TContentCfg&)>& applyFace);

}  // namespace guide::navigation
