// Walking the user through the loaded steps: starting on the desktop or on a host form, moving
// forward and back, the timed clicks on the target, and ending the guide.
#include "navigation/guide/guide_elements.h"
#include "navigation/shown/navigation_error.h"
#include "navigation/shown/shown_guide.h"

namespace guide::navigation {

TStepShown TShownGuide::showStep(std::int32_t index, TReach reach) {
    State.StepIndex = index;
    const TStepsCfg& step = *stepAt(index);
    if (reach == TReach::ByStart && !resolveTarget(step)) {
        return TStepShown::NoTarget;
    }
    if (!applyStep(step)) {
        return TStepShown::NoFace;
    }
    if (reach == TReach::ByMove) {
        // A step whose target is not found is shown without one, its report kept.
        resolveTarget(step);
    }
    return TStepShown::Shown;
}

void TShownGuide::start() {
    if (!startOnDesktop()) {
        startOnTargetForm();
    }
}

bool TShownGuide::startOnDesktop() {
    const TGuide::TSteps& steps = Parts.Guide.steps();
    if (steps.empty()) {
        Parts.Reporter.reportError(internalText("没有步骤可以向导!"));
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
        showOnDesktop();
        handled = true;
        const TStepShown shown = showStep(static_cast<std::int32_t>(i), TReach::ByStart);
        if (shown == TStepShown::NoTarget) {
            Parts.Reporter.log(internalText("无法获取桌面图标：") + step.DesktopIcoNav);
        }
        if (shown != TStepShown::Shown) {
            continue;
        }
        FirstStep = State.StepIndex;
        showStepOnScreen();
        Parts.View.followDesktopIcon();
        Parts.Reporter.reportError("");
        tellStepShown();
        break;
    }
    if (handled && !State.Running) {
        Parts.View.guideEnded(TGuideEndReason::NothingToShow, Parts.Reporter.lastError());
    }
    return handled;
}

void TShownGuide::startOnTargetForm() {
    forgetShownStep();
    if (Parts.Guide.steps().empty()) {
        Parts.Reporter.reportError(internalText("未找到可展示的向导步骤"));
        Parts.View.guideEnded(TGuideEndReason::NothingToShow, Parts.Reporter.lastError());
        return;
    }
    requireTargetForm();
    // Taken again, so that the guided area is where the form is now.
    setTargetForm(State.TargetForm);
    if (!stepAt(State.StepIndex) ||
        showStep(State.StepIndex, TReach::ByMove) != TStepShown::Shown) {
        Parts.View.guideEnded(TGuideEndReason::NothingToShow, Parts.Reporter.lastError());
        return;
    }
    FirstStep = State.StepIndex;
    showStepOnScreen();
    tellStepShown();
}

void TShownGuide::next() {
    // Nothing on screen: no step is left, none is reached, and nothing is recorded.
    if (!State.Running) {
        return;
    }
    Parts.Reporter.reportError("");
    if (const TStepsCfg* leaving = State.CurrentStep) {
        const bool clickWhenLeaving = leaving->ExecuteTime == EWhenNext;
        markShown(false);
        // Recorded first, clicked while it is still on screen.
        if (clickWhenLeaving) {
            Parts.View.clickTarget();
        }
    } else {
        placeAfterReload();
    }
    ++State.StepIndex;
    moveToStep(true);
}

void TShownGuide::previous() {
    if (!State.Running) {
        return;
    }
    Parts.Reporter.reportError("");
    if (!State.CurrentStep) {
        placeAfterReload();
    }
    --State.StepIndex;
    moveToStep(false);
}

void TShownGuide::moveToStep(bool reachedByNext) {
    // Before the first step or past the last one the guide is over; so it is when the steps were
    // replaced by fewer ones meanwhile.
    const TStepsCfg* step = stepAt(State.StepIndex);
    if (!step) {
        stop(reachedByNext ? TGuideEndReason::Finished : TGuideEndReason::LeftBeforeFirst);
        return;
    }
    if (showStep(State.StepIndex, TReach::ByMove) == TStepShown::NoFace) {
        Parts.Reporter.reportError(internalText("步骤ID=") + step->ID +
                                   internalText("配置有错误！当前向导已终止！"));
        stop(TGuideEndReason::Error);
        return;
    }
    Parts.View.redrawOverlay();
    const bool clickNow = reachedByNext && step->ExecuteTime == EBeforeShow;
    tellStepShown();
    // The host may have ended the guide from its event: the step is gone then.
    if (clickNow && State.CurrentStep == step) {
        Parts.View.clickTarget();
    }
}

void TShownGuide::stop(TGuideEndReason reason) {
    const bool wasRunning = State.Running;
    State.CurrentStep = nullptr;
    State.ReloadedStepID.clear();
    // The face's buttons and the host's go with the guide: a later show starts without them.
    Parts.Buttons.clear();
    State.CurrentFormID.clear();
    Parts.Locator.forgetDesktopListView();
    Parts.View.hideOverlay();
    clearTarget();
    State.Running = false;
    State.OnButtonShow = nullptr;
    Parts.Guide.clearSteps();
    Parts.Guide.clearFaces();
    if (wasRunning) {
        Parts.View.guideEnded(
            reason, reason == TGuideEndReason::Error ? Parts.Reporter.lastError() : std::string());
    }
}

TStepProgress TShownGuide::progress() const {
    if (!State.CurrentStep) {
        return {};
    }
    return stepProgress(std::int32_t(Parts.Guide.steps().size()), FirstStep, State.StepIndex);
}

void TShownGuide::tellStepShown() {
    if (const TStepsCfg* step = State.CurrentStep) {
        Parts.View.stepShown(*step, progress());
    }
}

void TShownGuide::showFirstStep() {
    requireTargetForm();
    State.CurrentFormID.clear();
    Parts.Reporter.reportError("");
    State.StepIndex = 0;
    Parts.Guide.forgetGuideId();
    showStepOnScreen();
}

void TShownGuide::forgetShownStep() {
    State.ReloadedStepID.clear();
    clearTarget();
    State.OnButtonShow = nullptr;
    State.CurrentStep = nullptr;
    State.CurrentFormID.clear();
    Parts.Reporter.reportError("");
}

void TShownGuide::requireTargetForm() const {
    if (!State.TargetForm) {
        throw TNavigationError(internalText("向导中未设置目标窗口"));
    }
}

void TShownGuide::showStepOnScreen() {
    State.Running = true;
    Parts.View.showOverlay(State.TargetForm);
    Parts.Paging.invalidate();
    Parts.View.redrawOverlay();
}

const TStepsCfg* TShownGuide::stepAt(std::int32_t index) const {
    const TGuide::TSteps& steps = Parts.Guide.steps();
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) {
        return nullptr;
    }
    return steps[static_cast<std::size_t>(index)].get();
}

}  // namespace guide::navigation
