#include "navigation/overlay/face_pictures.h"

#include <ostream>

#include "navigation/guide/guide_attributes.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/overlay/pictures.h"

namespace guide::navigation {

std::ostream& operator<<(std::ostream& out, const TPreImageLoad& v) {
    return out << "{\"" << v.MaskImage << "\", \"" << v.HighLightImage << "\", \"" << v.PointerImage
               << "\", \"" << v.MessageBoxImage << "\"}";
}

void takeFaceOver(TContentCfg& current, const TContentCfg& face, const platform::IFiles& files) {
    auto take = [&files](const std::string& file, const TParamsCfg& params, std::string& image,
                         TParamsCfg& target) {
        if (!trimBlanks(file).empty() && files.fileExists(file)) {
            image = file;
            target = params;
        }
    };
    take(face.MaskImage, face.MaskParams, current.MaskImage, current.MaskParams);
    take(face.HighLightImage, face.HighLightParams, current.HighLightImage,
         current.HighLightParams);
    take(face.PointerImage, face.PointerParams, current.PointerImage, current.PointerParams);
    take(face.MessageBoxImage, face.MessageParams, current.MessageBoxImage, current.MessageParams);
    current.TitleParams = face.TitleParams;
    current.ScrollBarParams = face.ScrollBarParams;
    current.ProgressParams = face.ProgressParams;
    current.ProgressFormat = face.ProgressFormat;
}

TFacePictures::TFacePictures(const platform::IFiles& files, platform::ISystem& system,
                             TReporter& reporter)
    : Files(files),
      Reporter(reporter),
      MaskPicture(std::make_unique<image::TGdipImage>(&system)),
      HighLightPicture(std::make_unique<image::TGdipImage>(&system)),
      PointerPicture(std::make_unique<image::TGdipImage>(&system)),
      MessageBoxPicture(std::make_unique<image::TGdipImage>(&system)) {}

void TFacePictures::reload(const TContentCfg& face) {
    if (face.MaskImage != PreImageLoad.MaskImage) {
        load(*MaskPicture, "BackGroundImg", face.MaskImage);
    }
    if (face.HighLightImage != PreImageLoad.HighLightImage) {
        load(*HighLightPicture, "HightLigtBox", face.HighLightImage);
    }
    if (face.PointerImage != PreImageLoad.PointerImage) {
        load(*PointerPicture, "Pointer", face.PointerImage);
    }
    if (face.MessageBoxImage != PreImageLoad.MessageBoxImage) {
        load(*MessageBoxPicture, "MsgBox", face.MessageBoxImage);
    }
    // Also for a missing file, so that it is reported once per change of name.
    PreImageLoad =
        TPreImageLoad{face.MaskImage, face.HighLightImage, face.PointerImage, face.MessageBoxImage};
}

bool TFacePictures::load(image::TGdipImage& picture, const std::string& label,
                         const std::string& file) {
    if (!Files.fileExists(file)) {
        Reporter.reportError(internalText("向导:") + label + internalText("图片") + file +
                             internalText("不存在"));
        return false;
    }
    return loadPictureFile(Files, picture, file);
}

}  // namespace guide::navigation
