// The guide on screen: its faces, texts and highlight area, and its composition on a canvas.
#include "navigation/shown/shown_guide.h"

#include "navigation/guide/guide_elements.h"
#include "navigation/guide/step_progress.h"
#include "navigation/overlay/layout.h"

namespace guide::navigation {

TShownGuide::TShownGuide(TShownGuideParts parts) : Parts(parts) {
    Parts.Guide.setTargetProbe([this](const TStepsCfg& step) { return canFindTarget(step); });
    Parts.Guide.setOnStepsFreed([this] { stepsFreed(); });
}

void TShownGuide::stepsFreed() {
    // The step on screen was shown: a reload while it is there keeps it recorded so, as the
    // user's next would have.
    if (State.Running && State.CurrentStep) {
        if (!Parts.Guide.guideId().empty()) {
            markShown(false);
        }
        State.ReloadedStepID = State.CurrentStep->ID;
    }
    State.CurrentStep = nullptr;
}

void TShownGuide::placeAfterReload() {
    if (State.ReloadedStepID.empty()) {
        return;
    }
    // Next goes on after that step where the new steps hold it, else to their first one.
    State.StepIndex = -1;
    const TGuide::TSteps& steps = Parts.Guide.steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i]->ID == State.ReloadedStepID) {
            State.StepIndex = static_cast<std::int32_t>(i);
            break;
        }
    }
    State.ReloadedStepID.clear();
}

bool TShownGuide::isDesktopIconStep() const {
    return !State.TargetForm && State.CurrentStep && !State.CurrentStep->DesktopIcoNav.empty();
}

void TShownGuide::takeDefaultFace() {
    Parts.Guide.setDefaultFace(State.Face);
    applyFace(State.Face);
}

void TShownGuide::applyFace(const TContentCfg& face) {
    if (&face != &State.Face) {
        takeFaceOver(State.Face, face, Parts.Files);
        applyLightArea(State.Face.HighLightParams);
    }
    Parts.Pictures.useScale(displayScale());
    Parts.Pictures.reload(State.Face);
}

bool TShownGuide::applyStep(const TStepsCfg& step) {
    State.CurrentStep = nullptr;
    Parts.Paging.invalidate();
    if (State.CurrentFormID != step.FormID) {
        const TFaceConfig* face = Parts.Guide.findFace(step.FormID);
        if (!face) {
            Parts.Reporter.reportError(internalText("步骤ID=") + step.ID +
                                       internalText("未找到对应的FormID"));
            return false;
        }
        // A new face brings its own buttons; the host's go with the old face.
        Parts.Buttons.clear();
        Parts.Buttons.useScale(displayScale());
        for (const auto& configured : face->Buttons) {
            if (auto button =
                    Parts.Buttons.create(*configured, State.Face.MessageParams.Font.Size)) {
                Parts.Buttons.add(std::move(button));
            }
        }
        applyFace(face->Content);
        State.CurrentFormID = step.FormID;
    }
    applyFace(step.Face);
    State.CurrentStep = &step;
    State.ReloadedStepID.clear();
    return true;
}

TParamsCfg& TShownGuide::paramsOf(TFaceElement element) {
    switch (element) {
        case TFaceElement::Mask:
            return State.Face.MaskParams;
        case TFaceElement::Pointer:
            return State.Face.PointerParams;
        case TFaceElement::MessageBox:
            return State.Face.MessageParams;
        case TFaceElement::HighLight:
            return State.Face.HighLightParams;
        case TFaceElement::Title:
            break;
    }
    return State.Face.TitleParams;
}

const TParamsCfg& TShownGuide::faceElement(TFaceElement element) const {
    return const_cast<TShownGuide&>(*this).paramsOf(element);
}

void TShownGuide::setFaceElement(TFaceElement element, const std::string& image,
                                 const TParamsCfg& params) {
    paramsOf(element) = params;
    if (image.empty()) {
        return;
    }
    switch (element) {
        case TFaceElement::Mask:
            State.Face.MaskImage = image;
            break;
        case TFaceElement::Pointer:
            State.Face.PointerImage = image;
            break;
        case TFaceElement::MessageBox:
            State.Face.MessageBoxImage = image;
            break;
        case TFaceElement::HighLight:
            State.Face.HighLightImage = image;
            break;
        case TFaceElement::Title:
            break;
    }
}

void TShownGuide::setTitle(const std::string& title) {
    if (title != State.TitleText) {
        State.TitleText = title;
        Parts.Paging.invalidate();
    }
}

void TShownGuide::setContent(const std::string& content) {
    if (content != State.ContentText) {
        State.ContentText = content;
        Parts.Paging.invalidate();
    }
}

void TShownGuide::applyLightArea(const TParamsCfg& params, bool inPixels) {
    State.TargetRect = placeLightArea(State.TargetRect, State.FrameRect,
                                      inPixels ? params : displayScale().params(params));
}

void TShownGuide::followDisplayScale() {
    if (ComposedDpi != 0 && displayScale().Dpi != ComposedDpi) {
        displayScaleChanged();
    }
}

void TShownGuide::displayScaleChanged() {
    Parts.Paging.invalidate();
    // The rest of the step is laid out at the new scale by the next redraw; a light area is
    // placed with its target, ahead of it.
    const TStepsCfg* step = State.Running ? State.CurrentStep : nullptr;
    const TParamsCfg* area = step ? &step->Face.HighLightParams : nullptr;
    if (area && area->Width > 0 && area->Height > 0) {
        resolveTarget(*step);
    }
}

const image::gfx::Bitmap* TShownGuide::compose(TOverlayRedraw& redraw, std::int32_t width,
                                               std::int32_t height) {
    const std::string progress = State.CurrentStep && !State.Face.ProgressFormat.empty()
                                     ? formatProgress(State.Face.ProgressFormat, this->progress())
                                     : std::string();
    const TDisplayScale scale = displayScale();
    // Text paged at another scale does not fit this one.
    if (scale.Dpi != ComposedDpi) {
        Parts.Paging.invalidate();
        ComposedDpi = scale.Dpi;
    }
    Parts.Pictures.useScale(scale);
    Parts.Buttons.useScale(scale);
    const TRedrawInput input{
        State.Face,      State.CurrentStep,  State.TitleText, State.ContentText,
        State.FrameRect, State.TargetRect,   width,           height,
        State.StepIndex, State.OnButtonShow, progress,        scale};
    TOverlayPictures pictures{Parts.Pictures.mask(), Parts.Pictures.highLight(),
                              Parts.Pictures.pointer(), Parts.Pictures.messageBox(),
                              Parts.Pictures.at96()};
    return redraw.redraw(
        input, pictures, Parts.Paging, Parts.Buttons.list(),
        TScrollParts{*Parts.Buttons.pageUp(), *Parts.Buttons.pageDown(), *Parts.Buttons.pagePos()});
}

}  // namespace guide::navigation
