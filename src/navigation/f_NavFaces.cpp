// The current face: taking another face over, and loading the overlay pictures whose file names
// changed.
#include <algorithm>

#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide/guide_elements.h"

namespace guide::navigation {

namespace {

// Not empty once the characters up to the blank are trimmed away.
bool hasText(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > 32; });
}

}  // namespace

void TFunNavigation::applyFace(const TContentCfg* face) {
    if (face && face != &Face) {
        auto take = [this](const std::string& file, const TParamsCfg& params, std::string& image,
                           TParamsCfg& target) {
            if (hasText(file) && Platform.files().fileExists(file)) {
                image = file;
                target = params;
            }
        };
        take(face->MaskImage, face->MaskParams, Face.MaskImage, Face.MaskParams);
        take(face->HighLightImage, face->HighLightParams, Face.HighLightImage,
             Face.HighLightParams);
        take(face->PointerImage, face->PointerParams, Face.PointerImage, Face.PointerParams);
        take(face->MessageBoxImage, face->MessageParams, Face.MessageBoxImage, Face.MessageParams);
        Face.TitleParams = face->TitleParams;
        Face.ScrollBarParams = face->ScrollBarParams;
        applyLightArea(Face.HighLightParams);
    }
    reloadChangedPictures();
}

void TFunNavigation::reloadChangedPictures() {
    if (Face.MaskImage != PreImageLoad.MaskImage) {
        loadPicture(*MaskPicture, "BackGroundImg", Face.MaskImage);
    }
    if (Face.HighLightImage != PreImageLoad.HighLightImage) {
        loadPicture(*HighLightPicture, "HightLigtBox", Face.HighLightImage);
    }
    if (Face.PointerImage != PreImageLoad.PointerImage) {
        loadPicture(*PointerPicture, "Pointer", Face.PointerImage);
    }
    if (Face.MessageBoxImage != PreImageLoad.MessageBoxImage) {
        loadPicture(*MessageBoxPicture, "MsgBox", Face.MessageBoxImage);
    }
    // Also for a missing file, so that it is reported once per change of name.
    PreImageLoad =
        TPreImageLoad{Face.MaskImage, Face.HighLightImage, Face.PointerImage, Face.MessageBoxImage};
}

bool TFunNavigation::loadPicture(image::TGdipImage& picture, const std::string& label,
                                 const std::string& file) {
    if (!Platform.files().fileExists(file)) {
        Reporter.reportError(internalText("向导:") + label + internalText("图片") + file +
                             internalText("不存在"));
        return false;
    }
    return loadPictureFile(Platform.files(), picture, file);
}

}  // namespace guide::navigation
