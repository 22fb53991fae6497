// The steps of a loaded guide as the user meets them with "next": the guide on screen, the same
// part the navigation object shows its steps with, walks them over the simulated desktop, and each
// step's overlay is composed on a transparent canvas of the screen's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_icon_locator.h"
#include "navigation/guide/control_tree.h"
#include "navigation/guide/guide.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/face_pictures.h"
#include "navigation/overlay/redraw.h"
#include "navigation/overlay/text_paging.h"
#include "navigation/shown/shown_guide.h"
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

class TStepStage final : private navigation::IGuideView {
  public:
    // Where the controls that steps find by name stand: the host's saved windows, each where
    // the file says; the controls of the FindPaths the author placed; the rest at `target`
    // (screen coordinates), or nowhere without one.
    struct TControls {
        std::vector<navigation::TControlNode> Saved;
        std::vector<TControlPlacement> Placed;
        std::optional<platform::Box> Target;
    };
    // The guided area is the work area of a screen of this size. The stage resolves the targets
    // of the guide's steps while it loads.
    TStepStage(TStageServices services, navigation::TGuide& guide, navigation::TReporter& reporter,
               TScreenSize screen, TControls controls);

    // Shows the step at the index of the guide's steps as reached with "next" (or, for the step
    // "start" begins with on the desktop, as "start" shows it: its icon is found before its face
    // is applied), then composes the overlay (null when the canvas cannot be made). False when
    // its FormID names no face, as the program then ends the guide, or when the icon "start"
    // looks for is not there.
    bool show(std::int32_t index, bool reachedByStart);
    const image::gfx::Bitmap* canvas() const { return Canvas; }

    const platform::Box& frameRect() const { return Shown.state().FrameRect; }
    // Relative to the guided area's origin; all zero: no target.
    const platform::Box& targetRect() const { return Shown.state().TargetRect; }

  private:
    // The guide on screen's view: the screen's work area, an overlay over the whole screen, and
    // the controls a FindPath names placed on the simulated screen. Nothing is shown or clicked.
    platform::Rect workArea() const override;
    platform::Point overlayOrigin() const override { return platform::Point{0, 0}; }
    // The simulated screen's scale.
    std::int32_t dpiAt(const platform::Rect& area) const override {
        return Services.Desktop.windows().dpiAt(area);
    }
    void followTargetForm(platform::IHostForm*) override {}
    void lookingFor(const std::vector<std::string>& findPath) override;
    void showOverlay(platform::IHostForm*) override {}
    void redrawOverlay() override {}
    void clickTarget() override {}
    void followDesktopIcon() override {}
    void hideOverlay() override {}

    // The saved windows on the simulated screen.
    void placeSavedWindows();
    // Where the control a FindPath names stands; none: nowhere.
    std::optional<platform::Box> placeOf(const std::vector<std::string>& items) const;

    TStageServices Services;
    TScreenSize Screen;
    TControls Controls;
    desktop::TLocatorState LocatorState;
    desktop::TDesktopIconLocator Locator;
    navigation::TTextPaging Paging;
    navigation::TFacePictures Pictures;
    navigation::TButtons Buttons;
    navigation::TOverlayRedraw Redraw;
    navigation::TShownGuide Shown;
    const image::gfx::Bitmap* Canvas = nullptr;
};

}  // namespace guide::preview
