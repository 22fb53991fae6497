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
        load(*MaskPicture, "BackGroundImg", face.MaskImage, At96.Mask);
    }
    if (face.HighLightImage != PreImageLoad.HighLightImage) {
        load(*HighLightPicture, "HightLigtBox", face.HighLightImage, At96.HighLight);
    }
    if (face.PointerImage != PreImageLoad.PointerImage) {
        load(*PointerPicture, "Pointer", face.PointerImage, At96.Pointer);
    }
    if (face.MessageBoxImage != PreImageLoad.MessageBoxImage) {
        load(*MessageBoxPicture, "MsgBox", face.MessageBoxImage, At96.MessageBox);
    }
    // Also for a missing file, so that it is reported once per change of name.
    PreImageLoad =
        TPreImageLoad{face.MaskImage, face.HighLightImage, face.PointerImage, face.MessageBoxImage};
}

void TFacePictures::useScale(const TDisplayScale& scale) {
    const bool reloadAll = scale.highDensity() != Scale.highDensity();
    Scale = scale;
    if (!reloadAll) {
        return;
    }
    // Each name was reported when it was first given; a missing file keeps what is held. Each
    // picture renders as one first loaded does: a picture found plain no longer cuts the border
    // of the next one it loads, so it is told to look for one again.
    auto reload = [this](image::TGdipImage& picture, const std::string& file, TPictureAt96& at96) {
        if (Files.fileExists(file)) {
            picture.SetNinePatchDraw(true);
            loadPictureAt(Files, picture, file, Scale, at96);
        }
    };
    reload(*MaskPicture, PreImageLoad.MaskImage, At96.Mask);
    reload(*HighLightPicture, PreImageLoad.HighLightImage, At96.HighLight);
    reload(*PointerPicture, PreImageLoad.PointerImage, At96.Pointer);
    reload(*MessageBoxPicture, PreImageLoad.MessageBoxImage, At96.MessageBox);
}

void TFacePictures::load(image::TGdipImage& picture, const std::string& label,
                         const std::string& file, TPictureAt96& at96) {
    if (!Files.fileExists(file)) {
        Reporter.reportError(internalText("向导:") + label + internalText("图片") + file +
                             internalText("不存在"));
        return;
    }
    loadPictureAt(Files, picture, file, Scale, at96);
}

}  // namespace guide::navigation
