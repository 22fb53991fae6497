// The element setters of the host interface: they only store into the current face; the next
// applyFace loads a picture they name, and the next redraw uses their parameters.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/nav_colour.h"

namespace guide::navigation {

void TFunNavigation::copyElementParams(const TElementParams& source, TParamsCfg& target) const {
    target.VerAlign = source.VerAlign;
    target.HorAlign = source.HorAlign;
    target.X = source.X;
    target.Y = source.Y;
    if (source.Width > 0) {
        target.Width = source.Width;
    }
    if (source.Height > 0) {
        target.Height = source.Height;
    }
    target.KeyColor = source.KeyColor;
    target.AlphaBlend = source.AlphaBlend;
    target.Margins = source.Margins;
    target.ExtendRect = source.ExtendRect;
    // Without a font object the element keeps the font it has.
    if (source.Font) {
        target.Font = navFontOf(*source.Font);
    }
}

bool TFunNavigation::setFaceElement(const std::string& file, const TElementParams& params,
                                    std::string& image, TParamsCfg& target) {
    if (Platform.files().fileExists(file)) {
        image = file;
    }
    copyElementParams(params, target);
    return true;
}

bool TFunNavigation::setMaskLayer(const std::string& file, const TElementParams& params) {
    return setFaceElement(file, params, State.Face.MaskImage, State.Face.MaskParams);
}

bool TFunNavigation::setPointer(const std::string& file, const TElementParams& params) {
    return setFaceElement(file, params, State.Face.PointerImage, State.Face.PointerParams);
}

bool TFunNavigation::setMessageBox(const std::string& file, const TElementParams& params) {
    return setFaceElement(file, params, State.Face.MessageBoxImage, State.Face.MessageParams);
}

bool TFunNavigation::setHighLight(const std::string& file, const TElementParams& params) {
    return setFaceElement(file, params, State.Face.HighLightImage, State.Face.HighLightParams);
}

bool TFunNavigation::setTitleParams(const TElementParams& params) {
    copyElementParams(params, State.Face.TitleParams);
    return true;
}

}  // namespace guide::navigation
