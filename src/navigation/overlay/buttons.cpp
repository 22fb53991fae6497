#include "navigation/overlay/buttons.h"

#include "image/gdipimage.h"
#include "navigation/overlay/pictures.h"

namespace guide::navigation {

namespace {

constexpr const char* kDefaultButtonImage = "Guide\\Image\\button.png";

}  // namespace

TButtons::TButtons(const platform::IFiles& files, platform::ISystem& system, std::string appDir,
                   std::function<bool()> scrollable)
    : Files(files), System(system), AppDir(std::move(appDir)), Scrollable(std::move(scrollable)) {
    createScrollParts();
}

void TButtons::createScrollParts() {
    PageDownPart = std::make_shared<TButtonState>();
    PageUpPart = std::make_shared<TButtonState>();
    PagePosPart = std::make_shared<TButtonState>();
    for (const auto& part : {PageDownPart, PageUpPart, PagePosPart}) {
        part->Image = std::make_shared<image::TGdipImage>(&System);
    }
    auto shown = [this](const std::string& action, std::string&) {
        return scrollPartShown(action);
    };
    if (loadImage(PageDownPart, "PageDown", AppDir + "Guide\\Image\\scrollBtn.png", true, shown)) {
        PageDownPart->Angle = 180;
        List.push_back(PageDownPart);
    }
    if (loadImage(PageUpPart, "PageUp", AppDir + "Guide\\Image\\scrollBtn.png", true, shown)) {
        List.push_back(PageUpPart);
    }
    if (loadImage(PagePosPart, "PagePos", AppDir + "Guide\\Image\\scrollMid.png", true, shown)) {
        List.push_back(PagePosPart);
    }
}

bool TButtons::loadImage(const std::shared_ptr<TButtonState>& button, const std::string& action,
                         const std::string& file, bool system, TButtonShowEvent showFilter) {
    if (!Files.fileExists(file)) {
        return false;
    }
    button->ImageFile = file;
    loadPicture(*button);
    button->Width = button->BlockWidth;
    button->Height = button->BlockHeight;
    button->Action = action;
    button->System = system;
    button->Enabled = true;
    button->Visible = true;
    button->OnShow = std::move(showFilter);
    return true;
}

void TButtons::loadPicture(TButtonState& button) {
    if (!button.Image) {
        button.Image = std::make_shared<image::TGdipImage>(&System);
    }
    // A strip of three state images; its block's size counts pixels at 96 DPI.
    TPictureAt96 at96;
    loadPictureAt(Files, *button.Image, button.ImageFile, Scale, at96);
    button.BlockWidth = at96.Width;
    button.BlockHeight = at96.Height / 3;
    button.ImageDensity = at96.Density;
}

void TButtons::useScale(const TDisplayScale& scale) {
    const bool reloadAll = scale.highDensity() != Scale.highDensity();
    Scale = scale;
    if (!reloadAll) {
        return;
    }
    // Into pictures made anew, so that each renders as a picture first loaded does.
    for (const auto& button : List) {
        if (Files.fileExists(button->ImageFile)) {
            button->Image = nullptr;
            loadPicture(*button);
        }
    }
}

std::shared_ptr<TButtonState> TButtons::create(const TButtonState& configured,
                                               std::int32_t defaultFontSize) {
    auto button = std::make_shared<TButtonState>(configured);
    button->Image = std::make_shared<image::TGdipImage>(&System);
    if (button->Params.Font.Size <= 0) {
        button->Params.Font.Size = defaultFontSize;
    }
    if (button->ImageFile.empty()) {
        button->ImageFile = kDefaultButtonImage;
    }
    if (button->ImageFile.size() > 2 && !Files.isAbsolutePath(button->ImageFile)) {
        button->ImageFile = AppDir + button->ImageFile;
    }
    if (!loadImage(button, button->Action, button->ImageFile, false, {})) {
        return nullptr;
    }
    if (button->Params.Width == 0) {
        button->Params.Width = button->Width;
    }
    if (button->Params.Height == 0) {
        button->Params.Height = button->Height;
    }
    return button;
}

void TButtons::clear() {
    HotButton.reset();
    for (auto it = List.rbegin(); it != List.rend();) {
        if ((*it)->System) {
            ++it;
        } else {
            it = std::make_reverse_iterator(List.erase(std::next(it).base()));
        }
    }
}

bool TButtons::scrollPartShown(const std::string& action) const {
    return action.rfind("Page", 0) == 0 ? Scrollable() : true;
}

}  // namespace guide::navigation
