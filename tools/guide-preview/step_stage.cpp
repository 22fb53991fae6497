#include "step_stage.h"

#include "navigation/shown/find_path.h"
#include "neutral_desktop.h"

namespace guide::preview {

TStepStage::TStepStage(TStageServices services, navigation::TGuide& guide,
                       navigation::TReporter& reporter, TScreenSize screen, TControls controls)
    : Services(services),
      Screen(screen),
      Controls(std::move(controls)),
      Locator(services.Desktop.shell(), LocatorState),
      Pictures(services.Files, services.System, reporter),
      Buttons(services.Files, services.System, guide.appDir(),
              [this] { return Paging.scrollable(); }),
      Redraw(services.Metrics),
      Shown(navigation::TShownGuideParts{guide, reporter, services.Files, services.Desktop.screen(),
                                         Locator, Pictures, Buttons, Paging, *this}) {
    // As the navigation object starts: the default face and its pictures; and as a guide starts
    // on the desktop: the work area is the guided area.
    Shown.takeDefaultFace();
    Shown.showOnDesktop();
    placeSavedWindows();
}

namespace {

void addChildren(platform::sim::SimControlBase<platform::IHostControl>& parent,
                 const navigation::TControlNode& node);

template <class Parent>
void addChildrenOf(Parent& parent, const navigation::TControlNode& node) {
    const platform::Point origin = parent.clientToScreen({0, 0});
    for (const navigation::TControlNode& child : node.Children) {
        addChildren(parent.addControl(child.Name, child.ClassName, child.X - origin.x,
                                      child.Y - origin.y, child.Width, child.Height),
                    child);
    }
}

void addChildren(platform::sim::SimControlBase<platform::IHostControl>& parent,
                 const navigation::TControlNode& node) {
    addChildrenOf(parent, node);
}

}  // namespace

void TStepStage::placeSavedWindows() {
    platform::sim::SimHostScreen& screen = Services.Desktop.simScreen();
    for (const navigation::TControlNode& form : Controls.Saved) {
        addChildrenOf(
            screen.addForm(form.Name, form.ClassName, form.X, form.Y, form.Width, form.Height),
            form);
    }
}

std::optional<platform::Box> TStepStage::placeOf(const std::vector<std::string>& items) const {
    for (const TControlPlacement& placed : Controls.Placed) {
        if (navigation::splitFindPath(placed.Path) == items) {
            return placed.Rect;
        }
    }
    return Controls.Target;
}

bool TStepStage::show(std::int32_t index, bool reachedByStart) {
    Canvas = nullptr;
    const navigation::TReach reach =
        reachedByStart ? navigation::TReach::ByStart : navigation::TReach::ByMove;
    if (Shown.showStep(index, reach) != navigation::TStepShown::Shown) {
        return false;
    }
    Paging.invalidate();
    Canvas = Shown.compose(Redraw, Screen.Width, Screen.Height);
    return true;
}

platform::Rect TStepStage::workArea() const {
    const std::int32_t dpi = dpiAt(platform::Rect{0, 0, Screen.Width, Screen.Height});
    const std::int32_t taskbar = TDesktopMetrics::atDpi(dpi).TaskbarHeight;
    return platform::Rect{0, 0, Screen.Width, std::max(1, Screen.Height - taskbar)};
}

// The forms and controls a FindPath names come into being on the simulated screen: the form over
// the work area, its last named control at the target.
void TStepStage::lookingFor(const std::vector<std::string>& items) {
    if (items.empty()) {
        return;
    }
    const platform::Box& frame = Shown.state().FrameRect;
    platform::sim::SimHostScreen& screen = Services.Desktop.simScreen();
    platform::sim::SimHostForm* form = nullptr;
    for (platform::IHostForm* candidate : screen.forms()) {
        if (candidate->name() == items.front()) {
            form = static_cast<platform::sim::SimHostForm*>(candidate);
            break;
        }
    }
    if (!form) {
        form = &screen.addForm(items.front(), "TForm", frame.x, frame.y, frame.width, frame.height);
    }
    const std::optional<platform::Box> place = placeOf(items);
    if (!place || items.size() < 2 || navigation::findByName(*form, items.back())) {
        return;
    }
    form->addControl(items.back(), "TControl", place->x - form->left(), place->y - form->top(),
                     place->width, place->height);
}

}  // namespace guide::preview
