// The four pictures of the current face (mask, highlight, pointer, message box) and the file
// names they were last loaded from, so that a picture is loaded again only when its name changes.
#pragma once

#include <memory>
#include <string>

#include "image/gdipimage.h"
#include "navigation/guide/config_records.h"
#include "navigation/guide/reporter.h"
#include "navigation/overlay/display_scale.h"
#include "platform/files.h"
#include "platform/system.h"

namespace guide::navigation {

// The four file names last given to the overlay pictures.
struct TPreImageLoad {
    std::string MaskImage;
    std::string HighLightImage;
    std::string PointerImage;
    std::string MessageBoxImage;
    friend bool operator==(const TPreImageLoad&, const TPreImageLoad&) = default;
};

std::ostream& operator<<(std::ostream& out, const TPreImageLoad& v);

// The current face takes another face over: each picture whose file exists, with its parameter
// block, and always the title and scroll-bar parameters. The caller places the light area and
// reloads the pictures.
void takeFaceOver(TContentCfg& current, const TContentCfg& face, const platform::IFiles& files);

class TFacePictures {
  public:
    // The pictures tell decoding failures to the system's debugger output.
    TFacePictures(const platform::IFiles& files, platform::ISystem& system, TReporter& reporter);

    // Loads each picture whose file name differs from the one it was last given; a missing file
    // is reported, once per change of name. The files are those for the display scale.
    void reload(const TContentCfg& face);
    // The display's scale from now on: a change to or from high density loads every picture again
    // from the files for it.
    void useScale(const TDisplayScale& scale);
    const TFacePicturesAt96& at96() const { return At96; }

    const TPreImageLoad& preImageLoad() const { return PreImageLoad; }
    image::TGdipImage& mask() { return *MaskPicture; }
    image::TGdipImage& highLight() { return *HighLightPicture; }
    image::TGdipImage& pointer() { return *PointerPicture; }
    image::TGdipImage& messageBox() { return *MessageBoxPicture; }

  private:
    // A missing file is reported and keeps the picture held, and what at96 says of it.
    void load(image::TGdipImage& picture, const std::string& label, const std::string& file,
              TPictureAt96& at96);

    const platform::IFiles& Files;
    TReporter& Reporter;
    TPreImageLoad PreImageLoad;
    TDisplayScale Scale;
    TFacePicturesAt96 At96;
    std::unique_ptr<image::TGdipImage> MaskPicture;
    std::unique_ptr<image::TGdipImage> HighLightPicture;
    std::unique_ptr<image::TGdipImage> PointerPicture;
    std::unique_ptr<image::TGdipImage> MessageBoxPicture;
};

}  // namespace guide::navigation
