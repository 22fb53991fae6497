// The steps of a loaded guide as the user meets them with "next": each step switches to its face
// (and to its form's face and buttons when the FormID changes), finds its target on the simulated
// desktop and has its overlay composed on a transparent canvas of the screen's size, as the
// navigation object does on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "desktop/desktop_icon_locator.h"
#include "navigation/guide/guide.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/face_pictures.h"
#include "navigation/overlay/redraw.h"
#include "navigation/overlay/text_paging.h"
#include "platform/files.h"
#include "platform/sim/backend.h"
#include "platform/system.h"
#include "platform/text_metrics.h"
#include "preview_options.h"

namespace guide::preview {

// What a stage shows steps with: the files of the guide and its pictures, the system (the
// pictures' debugger output), the text measurement, and the simulated desktop whose shell and
// host forms hold the targets.
struct TStageServices {
    const platform::IFiles& Files;
    platform::ISystem& System;
    platform::ITextMetrics& Metrics;
    platform::sim::SimPlatform& Desktop;
};

class TStepStage {
  public:
    // The guided area is the work area of a screen of this size; a control that a step finds by
    // name stands at target (screen coordinates), or nowhere without one.
    TStepStage(TStageServices services, navigation::TGuide& guide, navigation::TReporter& reporter,
               TScreenSize screen, std::optional<TScreenRect> target);

    // Shows the step at the index of the guide's steps as reached with "next" (or, for the step
    // "start" begins with on the desktop, as "start" shows it: its icon is found before its face
    // is applied): its face, buttons and target, then the composed overlay (null when the canvas
    // cannot be made). False when its FormID names no face, as the program then ends the guide.
    bool show(std::int32_t index, bool reachedByStart);
    const image::gfx::Bitmap* canvas() const { return Canvas; }

    // The step's target: its desktop icon, the control its FindPath names or its light area.
    // False, with the report in the last error, when none of them is found.
    bool resolveTarget(const navigation::TStepsCfg& step);

    const navigation::TNavRect& frameRect() const { return FrameRect; }
    // Relative to the guided area's origin; all zero: no target.
    const navigation::TNavRect& targetRect() const { return TargetRect; }

  private:
    bool applyStep(const navigation::TStepsCfg& step);
    void applyFace(const navigation::TContentCfg& face);
    bool targetPath(const std::string& findPath);
    // The forms and controls a FindPath names come into being on the simulated screen: the form
    // over the work area, its last named control at the target.
    void placeControls(const std::vector<std::string>& items);

    TStageServices Services;
    navigation::TGuide& Guide;
    navigation::TReporter& Reporter;
    TScreenSize Screen;
    std::optional<TScreenRect> Target;
    desktop::TLocatorState LocatorState;
    desktop::TDesktopIconLocator Locator;

    navigation::TContentCfg Face;
    std::string CurrentFormID;
    const navigation::TStepsCfg* CurrentStep = nullptr;
    std::string TitleText;
    std::string ContentText;
    navigation::TNavRect FrameRect;
    navigation::TNavRect TargetRect;
    const platform::IHostControl* TargetControl = nullptr;
    navigation::TTextPaging Paging;
    navigation::TFacePictures Pictures;
    navigation::TButtons Buttons;
    navigation::TOverlayRedraw Redraw;
    navigation::TButtonShowEvent NoButtonFilter;
    const image::gfx::Bitmap* Canvas = nullptr;
};

}  // namespace guide::preview
