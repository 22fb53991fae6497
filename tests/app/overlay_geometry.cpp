#include "overlay_geometry.h"

#include "app/desktop_startup.h"
#include "desktop/desktop_icon_locator.h"
#include "image/gdipimage.h"
#include "navigation/guide/guide.h"
#include "navigation/overlay/layout.h"
#include "navigation/overlay/pictures.h"
#include "navigation/overlay/redraw.h"

namespace guide::app::test {

namespace {

using platform::Box;

constexpr const char* kDefaultButtonImage = "Guide\\Image\\button.png";

const navigation::TStepsCfg* findStep(const navigation::TGuide& guide, const std::string& id) {
    for (const auto& step : guide.steps()) {
        if (step->ID == id) {
            return step.get();
        }
    }
    return nullptr;
}

const navigation::TButtonState* findButton(const navigation::TFaceConfig& face,
                                           const std::string& action) {
    for (const auto& button : face.Buttons) {
        if (button->Action == action) {
            return button.get();
        }
    }
    return nullptr;
}

// A picture shown at its own size, at the scale, as the redraw sizes it.
void loadAtScale(platform::IPlatform& platform, image::TGdipImage& picture, const std::string& file,
                 const navigation::TDisplayScale& scale) {
    navigation::TPictureAt96 at96;
    navigation::loadPictureAt(platform.files(), picture, file, scale, at96);
    if (!at96.asLoaded(scale)) {
        picture.SetWidth(scale.length(at96.Width));
        picture.SetHeight(scale.length(at96.Height));
    }
}

// The message box as the redraw places it: the picture at the face's size, the pointer from the
// target toward the centred box, the box at the pointer's far end, clear of the highlight on the
// screen the overlay covers; all at the display's scale.
platform::Box placeBox(platform::IPlatform& platform, const navigation::TStepsCfg& step,
                       const platform::Box& frame, const platform::Box& target,
                       const navigation::TDisplayScale& scale) {
    const navigation::TContentCfg face = scale.face(step.Face);
    image::TGdipImage box(&platform.system());
    image::TGdipImage pointer(&platform.system());
    image::TGdipImage highlight(&platform.system());
    loadAtScale(platform, box, face.MessageBoxImage, scale);
    loadAtScale(platform, pointer, face.PointerImage, scale);
    loadAtScale(platform, highlight, face.HighLightImage, scale);
    const navigation::THighLightPlacement light = navigation::placeHighLight(
        navigation::metricsOf(highlight), target, face.HighLightParams.ExtendRect);
    const platform::Point screen = platform.windows().screenSize();
    if (face.MessageParams.Width > 0) {
        box.SetWidth(face.MessageParams.Width);
    }
    if (face.MessageParams.Height > 0) {
        box.SetHeight(face.MessageParams.Height);
    }
    const platform::Rect content = navigation::contentInImage(box);
    const navigation::TPointerPlacement placed =
        navigation::placePointer(navigation::contentInImage(pointer), content.width(), frame,
                                 target, &face.PointerParams.Margins);
    return navigation::placeMessageBox(navigation::metricsOf(box), face.MessageParams.Margins,
                                       frame, target, placed.Rect,
                                       navigation::boxRoom(frame, screen.x, screen.y, light))
        .Rect;
}

// A button as the overlay creates it from its template: its picture's width and a third of its
// height (at 96 DPI) unless the guide gives a size, placed in its container at the scale.
bool placeButton(platform::IPlatform& platform, const std::string& appDir,
                 const navigation::TButtonState& configured, const platform::Box& box,
                 const navigation::TDisplayScale& scale, platform::Box& out) {
    std::string file = configured.ImageFile.empty() ? kDefaultButtonImage : configured.ImageFile;
    if (!platform.files().isAbsolutePath(file)) {
        file = appDir + file;
    }
    image::TGdipImage picture(&platform.system());
    navigation::TPictureAt96 at96;
    if (!navigation::loadPictureAt(platform.files(), picture, file, scale, at96)) {
        return false;
    }
    navigation::TParamsCfg params = configured.Params;
    params.Width = params.Width ? params.Width : at96.Width;
    params.Height = params.Height ? params.Height : at96.Height / 3;
    out = platform::Box{};
    // Only buttons on the message box are pressed here.
    navigation::placeInContainer(out, box, scale.params(params));
    return configured.Container == navigation::RCMsgBox;
}

platform::Box onScreen(const platform::Box& rect, const platform::Box& frame) {
    return platform::Box{rect.x + frame.x, rect.y + frame.y, rect.width, rect.height};
}

}  // namespace

bool stepGeometry(platform::IPlatform& platform, const std::string& appDir,
                  const std::string& stepId, const std::string& action, TStepGeometry& out,
                  std::string& why) {
    navigation::TReporter reporter;
    navigation::TGuide guide(platform.files(), platform.profiles(), platform.fontFamilies(), appDir,
                             reporter);
    if (!guide.parseConfig("", kDesktopGuideFile)) {
        why = "the guide does not load: " + reporter.lastError();
        return false;
    }
    const navigation::TStepsCfg* step = findStep(guide, stepId);
    const navigation::TFaceConfig* face = step ? guide.findFace(step->FormID) : nullptr;
    const navigation::TButtonState* button = face ? findButton(*face, action) : nullptr;
    if (!button) {
        why = "no button " + action + " on step " + stepId;
        return false;
    }
    desktop::TDesktopIconLocator locator(platform.shell());
    platform::Rect icon;
    if (!locator.locateIcon(step->DesktopIcoNav, icon)) {
        why = "no icon " + step->DesktopIcoNav;
        return false;
    }
    const platform::Rect area = platform.windows().workArea();
    // The desktop frame is the work area where it lies; the icon is on the screen, the target in
    // the frame.
    const platform::Box frame{area.left, area.top, area.width(), area.height()};
    const platform::Box target{icon.left - frame.x, icon.top - frame.y, icon.width(),
                               icon.height()};
    const navigation::TDisplayScale scale{platform.windows().dpiAt(area)};
    const platform::Box box = placeBox(platform, *step, frame, target, scale);
    platform::Box placed;
    if (!placeButton(platform, appDir, *button, box, scale, placed)) {
        why = "the button " + action + " is not on the message box";
        return false;
    }
    out = TStepGeometry{onScreen(target, frame), onScreen(box, frame), onScreen(placed, frame)};
    return true;
}

}  // namespace guide::app::test
