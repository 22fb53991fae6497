// The guide on screen, with no window: the step shown, its face, texts and target, and the
// decisions of start, next, previous and stop. It works over the loaded guide, the host's screen,
// the desktop icon locator, the reporter and the face's pictures and buttons; what it asks of the
// one that shows it goes through IGuideView. The navigation object and guide-preview both walk a
// guide with it, so a preview shows what the user will see.
#pragma once

#include <cstdint>
#include <string>

#include "desktop/desktop_icon_locator.h"
#include "navigation/guide/guide.h"
#include "navigation/guide/reporter.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/display_scale.h"
#include "navigation/overlay/face_pictures.h"
#include "navigation/overlay/redraw.h"
#include "navigation/overlay/text_paging.h"
#include "navigation/shown/guide_view.h"
#include "navigation/shown/nav_state.h"
#include "platform/files.h"
#include "platform/host.h"

namespace guide::navigation {

// What the guide on screen works over; all of it outlives the guide on screen.
struct TShownGuideParts {
    TGuide& Guide;
    TReporter& Reporter;
    const platform::IFiles& Files;
    const platform::IHostScreen& Screen;
    desktop::TDesktopIconLocator& Locator;
    TFacePictures& Pictures;
    TButtons& Buttons;
    TTextPaging& Paging;
    IGuideView& View;
};

// How a step is reached: start looks for its desktop icon before it switches to its face; next
// and previous switch faces first.
enum class TReach { ByStart, ByMove };

enum class TStepShown { Shown, NoFace, NoTarget };

// The elements of a face whose picture and parameters a host sets.
enum class TFaceElement { Mask, Pointer, MessageBox, HighLight, Title };

class TShownGuide {
  public:
    // Takes the guide's target probe (canFindTarget) and its notice that the steps are freed.
    explicit TShownGuide(TShownGuideParts parts);
    TShownGuide(const TShownGuide&) = delete;
    TShownGuide& operator=(const TShownGuide&) = delete;

    const TNavState& state() const { return State; }
    bool running() const { return State.Running; }
    // A desktop step is on screen and no host form is the target.
    bool isDesktopIconStep() const;

    // The guide's default face becomes the current one, with its pictures.
    void takeDefaultFace();
    // Takes the face's pictures and parameters over where its picture files exist (the title and
    // scroll-bar parameters always), then loads the pictures whose names changed; with the
    // current face itself only the loading.
    void applyFace(const TContentCfg& face);
    // Switches to the step's face, and to its form's face and buttons when the FormID changes;
    // false, with the report in LastError, when the FormID names no face.
    bool applyStep(const TStepsCfg& step);
    // A host's change to one element of the current face: a picture file (empty keeps the one it
    // has; the next applyFace loads it) and its parameters.
    void setFaceElement(TFaceElement element, const std::string& image, const TParamsCfg& params);
    const TParamsCfg& faceElement(TFaceElement element) const;

    void setTitle(const std::string& title);
    void setContent(const std::string& content);
    void setOnButtonShow(TButtonShowEvent event) { State.OnButtonShow = std::move(event); }

    // The guided area becomes the form's bounds (none: it stays), and the form is followed. A
    // target measured on the screen (a control, an icon) keeps its place there when the area
    // moves to another form; a host's rectangle counts from the new area's corner. An area that
    // came onto a monitor of another scale is laid out again at that scale.
    void setTargetForm(platform::IHostForm* form);
    // The freed form is the target form no more; the guide stops.
    void targetFormFreed(const platform::IHostForm& form);
    // The guided area is the work area, with no target form: where a desktop guide is shown.
    void showOnDesktop();

    // The step's desktop icon, control or light area becomes TargetRect, and its texts go to the
    // message box; false, with the report in LastError, when its icon or control is not found.
    bool resolveTarget(const TStepsCfg& step);
    // Whether the step's icon or control can be found now, as resolveTarget would find it; what is
    // on screen (texts, target, face, the last error) stays as it is. A step that is loaded only
    // when its target is found is probed with this.
    bool canFindTarget(const TStepsCfg& step);
    // The control a FindPath names becomes the target; false when none is found.
    bool targetPath(const std::string& findPath);
    // The control becomes the target; null: no target.
    void targetControl(const platform::IHostControl* control);
    // A host's target rectangle: it counts from the frame's edge, the target starts one pixel
    // inside it.
    void targetRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    // The target moved to here (frame coordinates), as the tracking found it.
    void moveTarget(const platform::Box& target);
    // A fixed highlight area placed in the target, or in the frame without one: a guide's, whose
    // sizes are at 96 DPI, or (inPixels) a host's, in screen pixels as its target rectangles.
    void applyLightArea(const TParamsCfg& params, bool inPixels = false);
    // The display's scale the guide is shown at now: that of the monitor the guided area is on,
    // as the view tells it.
    TDisplayScale displayScale() const {
        return TDisplayScale{Parts.View.dpiAt(platform::rectOf(State.FrameRect))};
    }
    // The display's scale changed (the overlay moved to another screen, or the user chose another
    // scale): the text is laid out again, and a step with a light area finds its target again,
    // so that the area takes its new size.
    void displayScaleChanged();

    // Starts on the first desktop step whose icon is found, or else on the target form at the
    // current step; raises TNavigationError for a guide of form steps without a target form.
    void start();
    // Both do nothing while no step is on screen.
    void next();
    void previous();
    // Shows the first step over the target form (TNavigationError without one), the guide's ID
    // forgotten.
    void showFirstStep();
    // Hides the overlay, forgets the step, its target, the buttons and the host's button filter,
    // and unloads the guide. A guide that was on screen is told ended for the reason.
    void stop(TGuideEndReason reason = TGuideEndReason::StoppedByHost);
    // Where the step on screen stands among the steps this run shows; none without a step.
    TStepProgress progress() const;
    // Puts the step at index (which must name a step) on screen as reach says. With ByMove a target
    // that is not found leaves the step without one, its report kept; with ByStart it is NoTarget
    // and the face is left as it was. NoFace, with the report in LastError, when the FormID names
    // no face.
    TStepShown showStep(std::int32_t index, TReach reach);
    // Records the current step (or every step) in the history file.
    void markShown(bool all) { Parts.Guide.markShown(all, State.CurrentStep); }

    // Composes the overlay of what is on screen onto a canvas of this size; null when the size is
    // empty.
    const image::gfx::Bitmap* compose(TOverlayRedraw& redraw, std::int32_t width,
                                      std::int32_t height);

  private:
    // The steps are about to be freed: the step on screen is recorded as shown and remembered, so
    // that next and previous go on from where it stands in the steps loaded then.
    void stepsFreed();
    void placeAfterReload();
    bool startOnDesktop();
    void startOnTargetForm();
    // Shows Steps[StepIndex], or ends the guide when there is no such step or it cannot be shown.
    void moveToStep(bool reachedByNext);
    void forgetShownStep();
    void requireTargetForm() const;
    void showStepOnScreen();
    void tellStepShown();
    const TStepsCfg* stepAt(std::int32_t index) const;
    bool targetDesktopIcon(const std::string& caption);
    TParamsCfg& paramsOf(TFaceElement element);
    void clearTarget();
    // The guided area moved to a monitor of another scale than the step was laid out at (the form
    // moved, the monitor's scale changed, the guide went to another form or the desktop).
    void followDisplayScale();

    TShownGuideParts Parts;
    TNavState State;
    // The step this run began with, from which its progress counts.
    std::int32_t FirstStep = 0;
    // TargetRect was measured on the screen, from a control or an icon where they are now.
    bool TargetOnScreen = false;
    // The display's scale the overlay was last composed at; 0 before the first composition.
    std::int32_t ComposedDpi = 0;
};

}  // namespace guide::navigation
