// What a step points at: its desktop icon, the control its FindPath names in the host's forms, or
// its light area; and the target forms and controls a host gives.
#include "navigation/guide/guide_elements.h"
#include "navigation/overlay/layout.h"
#include "navigation/shown/find_path.h"
#include "navigation/shown/shown_guide.h"

namespace guide::navigation {

bool TShownGuide::resolveTarget(const TStepsCfg& step) {
    clearTarget();
    setTitle(step.Title);
    setContent(step.Content);
    State.TargetControl = nullptr;
    if (!step.DesktopIcoNav.empty()) {
        return targetDesktopIcon(step.DesktopIcoNav);
    }
    if (!step.FindPath.empty() && !targetPath(step.FindPath)) {
        Parts.Reporter.reportError(internalText("步骤:") + step.ID + internalText(" 无法按路径：") +
                                   step.FindPath + internalText(" 找到对应控件！"));
        return false;
    }
    State.Face.HighLightParams = step.Face.HighLightParams;
    if (!State.TargetControl || step.MenuPath.empty()) {
        applyLightArea(State.Face.HighLightParams);
        return true;
    }
    // There is no menu-bar control to look a menu path up in.
    Parts.Reporter.reportError(State.TargetControl->name() +
                               internalText("不是一个TMenuBar控件，路径") + step.MenuPath +
                               internalText("无法查找"));
    Parts.Reporter.reportError(internalText("步骤:") + step.ID + internalText(" 按菜单路径：") +
                               step.MenuPath + internalText("找到了一个无效区域!"));
    clearTarget();
    return false;
}

bool TShownGuide::canFindTarget(const TStepsCfg& step) {
    if (!step.DesktopIcoNav.empty()) {
        platform::Rect icon;
        return Parts.Locator.locateIcon(step.DesktopIcoNav, icon);
    }
    if (step.FindPath.empty()) {
        return true;
    }
    const std::vector<std::string> items = splitFindPath(step.FindPath);
    Parts.View.lookingFor(items);
    // A menu path has no menu-bar control to be looked up in.
    return findPathTarget(Parts.Screen, items) != nullptr && step.MenuPath.empty();
}

bool TShownGuide::targetDesktopIcon(const std::string& caption) {
    platform::Rect icon;
    if (!Parts.Locator.locateIcon(caption, icon)) {
        Parts.Reporter.reportError(internalText("图标") + "\"" + caption + "\"" +
                                   internalText("导航失败！"));
        return false;
    }
    // The icon is where it is on screen; the target counts from the frame's corner, which a
    // taskbar at the top or the left moves.
    State.TargetRect = platform::Box{icon.left - State.FrameRect.x, icon.top - State.FrameRect.y,
                                     icon.width(), icon.height()};
    TargetOnScreen = true;
    return true;
}

bool TShownGuide::targetPath(const std::string& findPath) {
    const std::vector<std::string> items = splitFindPath(findPath);
    Parts.View.lookingFor(items);
    const platform::IHostControl* found = findPathTarget(Parts.Screen, items);
    if (!found) {
        return false;
    }
    targetControl(found);
    return true;
}

void TShownGuide::targetControl(const platform::IHostControl* control) {
    if (!control) {
        // Nothing to measure: no target rather than a stale one.
        State.TargetControl = nullptr;
        clearTarget();
        return;
    }
    const platform::Point at = controlOffset(*control, Parts.View.overlayOrigin(),
                                             platform::Point{State.FrameRect.x, State.FrameRect.y});
    State.TargetControl = control;
    targetRect(at.x, at.y, control->width(), control->height());
    TargetOnScreen = true;
}

void TShownGuide::targetRect(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
    State.TargetRect = platform::Box{clamped32(std::int64_t{x} + 1), clamped32(std::int64_t{y} + 1),
                                     width, height};
    TargetOnScreen = false;
}

void TShownGuide::moveTarget(const platform::Box& target) {
    State.TargetRect = target;
    TargetOnScreen = true;
}

void TShownGuide::clearTarget() {
    State.TargetRect = platform::Box{};
    TargetOnScreen = false;
}

void TShownGuide::setTargetForm(platform::IHostForm* form) {
    const bool anotherForm = form != nullptr && form != State.TargetForm;
    State.TargetForm = form;
    if (form) {
        const platform::Box frame{form->left(), form->top(), form->width(), form->height()};
        if (anotherForm && TargetOnScreen) {
            // A control or icon measured before keeps its place on the screen; it now counts from
            // this frame's corner. (The same form again has moved with its controls.)
            State.TargetRect.x =
                clamped32(std::int64_t{State.TargetRect.x} + State.FrameRect.x - frame.x);
            State.TargetRect.y =
                clamped32(std::int64_t{State.TargetRect.y} + State.FrameRect.y - frame.y);
        }
        State.FrameRect = frame;
    }
    followDisplayScale();
    Parts.View.followTargetForm(form);
}

void TShownGuide::targetFormFreed(const platform::IHostForm& form) {
    if (&form != State.TargetForm) {
        return;
    }
    // Nothing may reach the freed form again: not the tracking, not a later attach.
    State.TargetForm = nullptr;
    State.TargetControl = nullptr;
    Parts.View.followTargetForm(nullptr);
    stop(TGuideEndReason::FormDestroyed);
}

// The work area as it lies on the screen; a work area that does not start at the screen's
// corner (a taskbar on the left or at the top) keeps its own size.
void TShownGuide::showOnDesktop() {
    setTargetForm(nullptr);
    const platform::Rect work = Parts.View.workArea();
    State.FrameRect = platform::boxOf(work);
    followDisplayScale();
}

}  // namespace guide::navigation
