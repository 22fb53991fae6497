// What a step points at: a desktop icon by its caption, a host control by its name path, or a
// light area; and the host's own targeting operations.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/targets.h"

namespace guide::navigation {

bool TFunNavigation::resolveTarget(const TStepsCfg& step) {
    State.TargetRect = TNavRect{};
    setTitle(step.Title);
    setContent(step.Content);
    State.TargetControl = nullptr;
    if (!step.DesktopIcoNav.empty()) {
        return targetDesktopIcon(step.DesktopIcoNav);
    }
    if (!step.FindPath.empty() && !targetPath(step.FindPath)) {
        Reporter.reportError(internalText("步骤:") + step.ID + internalText(" 无法按路径：") +
                             step.FindPath + internalText(" 找到对应控件！"));
        return false;
    }
    State.Face.HighLightParams = step.Face.HighLightParams;
    if (!State.TargetControl || step.MenuPath.empty()) {
        applyLightArea(State.Face.HighLightParams);
        return true;
    }
    // There is no menu-bar control to look a menu path up in.
    Reporter.reportError(State.TargetControl->name() + internalText("不是一个TMenuBar控件，路径") +
                         step.MenuPath + internalText("无法查找"));
    Reporter.reportError(internalText("步骤:") + step.ID + internalText(" 按菜单路径：") +
                         step.MenuPath + internalText("找到了一个无效区域!"));
    State.TargetRect = TNavRect{};
    return false;
}

bool TFunNavigation::targetDesktopIcon(const std::string& caption) {
    platform::Rect icon;
    if (!Locator.locateIcon(caption, icon)) {
        Reporter.reportError(internalText("图标") + "\"" + caption + "\"" +
                             internalText("导航失败！"));
        return false;
    }
    State.TargetRect = TNavRect{icon.left, icon.top, icon.width(), icon.height()};
    return true;
}

bool TFunNavigation::targetPath(const std::string& findPath) {
    platform::IHostControl* found = findPathTarget(Platform.screen(), splitFindPath(findPath));
    if (!found) {
        return false;
    }
    targetControl(found);
    return true;
}

void TFunNavigation::targetControl(platform::IHostControl* control) {
    if (!control) {
        // Nothing to measure: no target rather than a stale one.
        State.TargetControl = nullptr;
        State.TargetRect = TNavRect{};
        return;
    }
    const platform::Rect overlay = Platform.windows().windowRect(Window.handle());
    const platform::Point at = controlOffset(*control, platform::Point{overlay.left, overlay.top},
                                             platform::Point{State.FrameRect.X, State.FrameRect.Y});
    State.TargetControl = control;
    targetRect(at.x, at.y, control->width(), control->height());
}

bool TFunNavigation::resolveTargetAtLoad(const TStepsCfg& step) {
    return resolveTarget(step);
}

}  // namespace guide::navigation
