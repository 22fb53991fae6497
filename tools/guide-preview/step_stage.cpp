#include "step_stage.h"

#include "navigation/guide/guide_elements.h"
#include "navigation/overlay/layout.h"
#include "navigation/step_face.h"
#include "navigation/targets.h"
#include "neutral_desktop.h"

namespace guide::preview {

using navigation::internalText;
using navigation::TNavRect;

TStepStage::TStepStage(TStageServices services, navigation::TGuide& guide,
                       navigation::TReporter& reporter, TScreenSize screen,
                       std::optional<TScreenRect> target)
    : Services(services),
      Guide(guide),
      Reporter(reporter),
      Screen(screen),
      Target(target),
      Locator(services.Desktop.shell(), LocatorState),
      FrameRect{0, 0, screen.Width, std::max(1, screen.Height - kTaskbarHeight)},
      Pictures(services.Files, services.System, reporter),
      Buttons(services.Files, services.System, guide.appDir(),
              [this] { return Paging.scrollable(); }),
      Redraw(services.Metrics) {
    // As the navigation object starts: the default face and its pictures.
    Guide.setDefaultFace(Face);
    Pictures.reload(Face);
}

bool TStepStage::show(std::int32_t index, bool reachedByStart) {
    Canvas = nullptr;
    const navigation::TStepsCfg& step = *Guide.steps()[static_cast<std::size_t>(index)];
    if (reachedByStart) {
        resolveTarget(step);
        if (!applyStep(step)) {
            return false;
        }
    } else {
        if (!applyStep(step)) {
            return false;
        }
        // A step whose target is not found is shown without one, its report kept.
        resolveTarget(step);
    }
    Paging.invalidate();
    const navigation::TRedrawInput input{Face,      CurrentStep,   TitleText,    ContentText,
                                         FrameRect, TargetRect,    Screen.Width, Screen.Height,
                                         index,     NoButtonFilter};
    navigation::TOverlayPictures pictures{Pictures.mask(), Pictures.highLight(), Pictures.pointer(),
                                          Pictures.messageBox()};
    Canvas = Redraw.redraw(
        input, pictures, Paging, Buttons.list(),
        navigation::TScrollParts{*Buttons.pageUp(), *Buttons.pageDown(), *Buttons.pagePos()});
    return true;
}

bool TStepStage::applyStep(const navigation::TStepsCfg& step) {
    CurrentStep = nullptr;
    Paging.invalidate();
    if (!navigation::switchToStepFace(
            Guide, step, CurrentFormID, Buttons, Face.MessageParams.Font.Size, Reporter,
            [this](const navigation::TContentCfg& face) { applyFace(face); })) {
        return false;
    }
    CurrentStep = &step;
    return true;
}

void TStepStage::applyFace(const navigation::TContentCfg& face) {
    navigation::takeFaceOver(Face, face, Services.Files);
    TargetRect = navigation::placeLightArea(TargetRect, FrameRect, Face.HighLightParams);
    Pictures.reload(Face);
}

bool TStepStage::resolveTarget(const navigation::TStepsCfg& step) {
    TargetRect = TNavRect{};
    TitleText = step.Title;
    ContentText = step.Content;
    TargetControl = nullptr;
    if (!step.DesktopIcoNav.empty()) {
        platform::Rect icon;
        if (!Locator.locateIcon(step.DesktopIcoNav, icon)) {
            Reporter.reportError(internalText("图标") + "\"" + step.DesktopIcoNav + "\"" +
                                 internalText("导航失败！"));
            return false;
        }
        TargetRect = TNavRect{icon.left, icon.top, icon.width(), icon.height()};
        return true;
    }
    if (!step.FindPath.empty() && !targetPath(step.FindPath)) {
        Reporter.reportError(internalText("步骤:") + step.ID + internalText(" 无法按路径：") +
                             step.FindPath + internalText(" 找到对应控件！"));
        return false;
    }
    Face.HighLightParams = step.Face.HighLightParams;
    if (!TargetControl || step.MenuPath.empty()) {
        TargetRect = navigation::placeLightArea(TargetRect, FrameRect, Face.HighLightParams);
        return true;
    }
    // There is no menu-bar control to look a menu path up in.
    Reporter.reportError(TargetControl->name() + internalText("不是一个TMenuBar控件，路径") +
                         step.MenuPath + internalText("无法查找"));
    Reporter.reportError(internalText("步骤:") + step.ID + internalText(" 按菜单路径：") +
                         step.MenuPath + internalText("找到了一个无效区域!"));
    TargetRect = TNavRect{};
    return false;
}

bool TStepStage::targetPath(const std::string& findPath) {
    const std::vector<std::string> items = navigation::splitFindPath(findPath);
    placeControls(items);
    const platform::IHostControl* found =
        navigation::findPathTarget(Services.Desktop.screen(), items);
    if (!found) {
        return false;
    }
    // The overlay covers the screen from its corner.
    const platform::Point at = navigation::controlOffset(*found, platform::Point{0, 0},
                                                         platform::Point{FrameRect.X, FrameRect.Y});
    TargetControl = found;
    TargetRect = TNavRect{at.x + 1, at.y + 1, found->width(), found->height()};
    return true;
}

void TStepStage::placeControls(const std::vector<std::string>& items) {
    if (items.empty()) {
        return;
    }
    platform::sim::SimHostScreen& screen = Services.Desktop.simScreen();
    platform::sim::SimHostForm* form = nullptr;
    for (platform::IHostForm* candidate : screen.forms()) {
        if (candidate->name() == items.front()) {
            form = static_cast<platform::sim::SimHostForm*>(candidate);
            break;
        }
    }
    if (!form) {
        form = &screen.addForm(items.front(), "TForm", FrameRect.X, FrameRect.Y, FrameRect.Width,
                               FrameRect.Height);
    }
    if (!Target || items.size() < 2 || navigation::findByName(*form, items.back())) {
        return;
    }
    form->addControl(items.back(), "TControl", Target->X - form->left(), Target->Y - form->top(),
                     Target->Width, Target->Height);
}

}  // namespace guide::preview
