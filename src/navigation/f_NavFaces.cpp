// The current face: taking another face over, and loading the overlay pictures whose file names
// changed.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide/guide_attributes.h"

namespace guide::navigation {

void TFunNavigation::applyFace(const TContentCfg* face) {
    if (face && face != &State.Face) {
        auto take = [this](const std::string& file, const TParamsCfg& params, std::string& image,
                           TParamsCfg& target) {
            if (!trimBlanks(file).empty() && Platform.files().fileExists(file)) {
                image = file;
                target = params;
            }
        };
        TContentCfg& current = State.Face;
        take(face->MaskImage, face->MaskParams, current.MaskImage, current.MaskParams);
        take(face->HighLightImage, face->HighLightParams, current.HighLightImage,
             current.HighLightParams);
        take(face->PointerImage, face->PointerParams, current.PointerImage, current.PointerParams);
        take(face->MessageBoxImage, face->MessageParams, current.MessageBoxImage,
             current.MessageParams);
        current.TitleParams = face->TitleParams;
        current.ScrollBarParams = face->ScrollBarParams;
        applyLightArea(current.HighLightParams);
    }
    Pictures.reload(State.Face);
}

}  // namespace guide::navigation
