// Runtime buttons: the three scroll-bar parts that live as long as the object, and the buttons
// of a face or a host, each owning its picture.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/nav_colour.h"

namespace guide::navigation {

namespace {

constexpr const char* kDefaultButtonImage = "Guide\\Image\\button.png";

// Only drive-qualified names count as absolute.
bool isDriveQualified(const std::string& file) {
    return file.size() > 2 && file[1] == ':';
}

}  // namespace

void TFunNavigation::createScrollParts() {
    if (!PageDownPart) {
        PageDownPart = std::make_shared<TButtonState>();
        PageUpPart = std::make_shared<TButtonState>();
        PagePosPart = std::make_shared<TButtonState>();
        for (const auto& part : {PageDownPart, PageUpPart, PagePosPart}) {
            part->Image = std::make_shared<image::TGdipImage>(&Platform.system());
        }
        Buttons.clear();
    }
    auto shown = [this](const std::string& action, std::string&) {
        return scrollPartShown(action);
    };
    if (loadButtonImage(PageDownPart, "PageDown", Guide.appDir() + "Guide\\Image\\scrollBtn.png",
                        true, shown)) {
        PageDownPart->Angle = 180;
        Buttons.push_back(PageDownPart);
    }
    if (loadButtonImage(PageUpPart, "PageUp", Guide.appDir() + "Guide\\Image\\scrollBtn.png", true,
                        shown)) {
        Buttons.push_back(PageUpPart);
    }
    if (loadButtonImage(PagePosPart, "PagePos", Guide.appDir() + "Guide\\Image\\scrollMid.png",
                        true, shown)) {
        Buttons.push_back(PagePosPart);
    }
}

bool TFunNavigation::loadButtonImage(const std::shared_ptr<TButtonState>& button,
                                     const std::string& action, const std::string& file,
                                     bool system, TButtonShowEvent showFilter) {
    if (!Platform.files().fileExists(file)) {
        return false;
    }
    // The picture is a strip of three state images stacked top to bottom.
    if (!button->Image) {
        button->Image = std::make_shared<image::TGdipImage>(&Platform.system());
    }
    loadPictureFile(Platform.files(), *button->Image, file);
    const TPictureSize size = renderedSize(*button->Image);
    const std::int32_t width = size.Width;
    const std::int32_t height = size.Height / 3;
    button->BlockWidth = button->Width = width;
    button->BlockHeight = button->Height = height;
    button->Action = action;
    button->System = system;
    button->Enabled = true;
    button->Visible = true;
    button->OnShow = std::move(showFilter);
    return true;
}

std::shared_ptr<TButtonState> TFunNavigation::createButton(const TButtonState& configured) {
    auto button = std::make_shared<TButtonState>(configured);
    button->Image = std::make_shared<image::TGdipImage>(&Platform.system());
    if (button->Params.Font.Size <= 0) {
        button->Params.Font.Size = Face.MessageParams.Font.Size;
    }
    if (button->ImageFile.empty()) {
        button->ImageFile = kDefaultButtonImage;
    }
    if (button->ImageFile.size() > 2 && !isDriveQualified(button->ImageFile)) {
        button->ImageFile = Guide.appDir() + button->ImageFile;
    }
    if (!loadButtonImage(button, button->Action, button->ImageFile, false, {})) {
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

bool TFunNavigation::addButton(const TButtonParams& params) {
    TButtonState configured;
    configured.Action = params.Action;
    configured.Caption = params.Caption;
    configured.Container = params.Container;
    configured.Params.VerAlign = params.VerAlign;
    configured.Params.HorAlign = params.HorAlign;
    configured.Params.X = params.X;
    configured.Params.Y = params.Y;
    configured.Params.Width = params.Width;
    configured.Params.Height = params.Height;
    if (params.Font) {
        configured.Params.Font = navFontOf(*params.Font);
    }
    configured.ImageFile = params.ImageFile;
    configured.OnClick = params.OnClick;
    auto button = createButton(configured);
    if (!button) {
        return false;
    }
    Buttons.push_back(std::move(button));
    return true;
}

void TFunNavigation::clearButtons() {
    HotButton.reset();
    for (auto it = Buttons.rbegin(); it != Buttons.rend();) {
        if ((*it)->System) {
            ++it;
        } else {
            it = std::make_reverse_iterator(Buttons.erase(std::next(it).base()));
        }
    }
}

bool TFunNavigation::scrollPartShown(const std::string& action) {
    return action.rfind("Page", 0) == 0 ? isScrollable() : true;
}

}  // namespace guide::navigation
