// The current face: taking another face over, and loading the overlay pictures whose file names
// changed.
#include "navigation/f_FunctionNavigation.h"

namespace guide::navigation {

void TFunNavigation::applyFace(const TContentCfg* face) {
    if (face && face != &State.Face) {
        takeFaceOver(State.Face, *face, Platform.files());
        applyLightArea(State.Face.HighLightParams);
    }
    Pictures.reload(State.Face);
}

}  // namespace guide::navigation
