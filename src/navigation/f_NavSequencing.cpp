// Walking the user through the loaded steps: starting on the desktop or on a host form, moving
// forward and back, switching to each step's face and buttons, the timed clicks on the target,
// and ending the guide.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/step_face.h"

namespace guide::navigation {

namespace {

// A desktop step follows its icon at this pace for as long as it is on screen.
constexpr std::uint32_t kDesktopTrackingMs = 400;

}  // namespace

bool TFunNavigation::applyStep(const TStepsCfg& step) {
    State.CurrentStep = nullptr;
    Paging.invalidate();
    if (!switchToStepFace(Guide, step, State.CurrentFormID, Buttons,
                          State.Face.MessageParams.Font.Size, Reporter,
                          [this](const TContentCfg& face) { applyFace(&face); })) {
        return false;
    }
    State.CurrentStep = &step;
    return true;
}

void TFunNavigation::start() {
    if (!startOnDesktop()) {
        startOnTargetForm();
    }
}

bool TFunNavigation::startOnDesktop() {
    const TGuide::TSteps& steps = Guide.steps();
    if (steps.empty()) {
        Reporter.reportError(internalText("没有步骤可以向导!"));
        return false;
    }
    forgetShownStep();
    State.StepIndex = 0;
    bool handled = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const TStepsCfg& step = *steps[i];
        if (step.DesktopIcoNav.empty()) {
            continue;
        }
        State.StepIndex = static_cast<std::int32_t>(i);
        setTargetForm(nullptr);
        State.FrameRect = desktopFrame();
        handled = true;
        if (!resolveTarget(step)) {
            Reporter.log(internalText("无法获取桌面图标：") + step.DesktopIcoNav);
            continue;
        }
        if (!applyStep(step)) {
            continue;
        }
        showStep();
        Tracker.timer().setInterval(kDesktopTrackingMs);
        Tracker.timer().setEnabled(true);
        Reporter.reportError("");
        break;
    }
    return handled;
}

void TFunNavigation::startOnTargetForm() {
    forgetShownStep();
    if (Guide.steps().empty()) {
        Reporter.reportError(internalText("未找到可展示的向导步骤"));
        return;
    }
    requireTargetForm();
    // Taken again, so that the guided area is where the form is now.
    setTargetForm(State.TargetForm);
    const TStepsCfg* step = stepAt(State.StepIndex);
    if (!step || !applyStep(*step)) {
        return;
    }
    // A step whose control is gone is shown without a target; the report stays.
    resolveTarget(*step);
    showStep();
}

void TFunNavigation::next() {
    Reporter.reportError("");
    if (const TStepsCfg* leaving = State.CurrentStep) {
        const bool clickWhenLeaving = leaving->ExecuteTime == EWhenNext;
        markShown(false);
        // Recorded first, clicked while it is still on screen.
        if (clickWhenLeaving) {
            clickTarget();
        }
    }
    ++State.StepIndex;
    moveToStep(true);
}

void TFunNavigation::previous() {
    Reporter.reportError("");
    --State.StepIndex;
    moveToStep(false);
}

void TFunNavigation::moveToStep(bool reachedByNext) {
    // Before the first step or past the last one the guide is over; so it is when the steps were
    // replaced by fewer ones meanwhile.
    const TStepsCfg* step = stepAt(State.StepIndex);
    if (!step) {
        stop();
        return;
    }
    if (!applyStep(*step)) {
        Reporter.reportError(internalText("步骤ID=") + step->ID +
                             internalText("配置有错误！当前向导已终止！"));
        stop();
        return;
    }
    resolveTarget(*step);
    redrawOverlay();
    if (reachedByNext && step->ExecuteTime == EBeforeShow) {
        clickTarget();
    }
}

void TFunNavigation::stop() {
    Tracker.stop();
    State.CurrentStep = nullptr;
    Locator.forgetDesktopListView();
    Window.hide();
    State.TargetRect = TNavRect{};
    State.Running = false;
    State.OnButtonShow = nullptr;
    Guide.clearSteps();
    Guide.clearFaces();
}

void TFunNavigation::startOnForm(platform::IHostForm* form) {
    setTargetForm(form);
    // A guide on a host form is what authors work on: from now on the hotkey opens the
    // diagnostics over it.
    HotKey.registerFirstFree();
    start();
}

void TFunNavigation::showOnForm(platform::IHostForm* form) {
    setTargetForm(form ? form : Platform.screen().mainForm());
    requireTargetForm();
    State.CurrentFormID.clear();
    Reporter.reportError("");
    State.StepIndex = 0;
    Guide.forgetGuideId();
    showStep();
}

void TFunNavigation::forgetShownStep() {
    State.TargetRect = TNavRect{};
    State.OnButtonShow = nullptr;
    State.CurrentStep = nullptr;
    State.CurrentFormID.clear();
    Reporter.reportError("");
}

void TFunNavigation::requireTargetForm() const {
    if (!State.TargetForm) {
        throw TNavigationError(internalText("向导中未设置目标窗口"));
    }
}

void TFunNavigation::showStep() {
    State.Running = true;
    Window.show();
    if (State.TargetForm) {
        Platform.windows().setFocus(State.TargetForm->nativeWindow());
    }
    Paging.invalidate();
    redrawOverlay();
}

const TStepsCfg* TFunNavigation::stepAt(std::int32_t index) const {
    const TGuide::TSteps& steps = Guide.steps();
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) {
        return nullptr;
    }
    return steps[static_cast<std::size_t>(index)].get();
}

// The work area as it lies on the screen; a work area that does not start at the screen's
// corner (a taskbar on the left or at the top) keeps its own size.
TNavRect TFunNavigation::desktopFrame() const {
    const platform::Rect work = Platform.windows().workArea();
    return TNavRect{work.left, work.top, work.width(), work.height()};
}

}  // namespace guide::navigation
