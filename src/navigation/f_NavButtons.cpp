// The host's buttons: a host's button record becomes a runtime button of the overlay.
#include "navigation/f_FunctionNavigation.h"
#include "navigation/nav_colour.h"

namespace guide::navigation {

// Copies a host's record into a TButtonState, has Buttons build the runtime button from it and
// hands that over to Buttons for keeping. When create yields nothing, the answer is false and
// nothing is added.
bool TFunNavigation::addButton(const TButtonParams& params) {
    TButtonState configured;
    configured.Action = params.Action;
    configured.Caption = params.Caption;
    configured.Container = params.Container;
    configured.Params.VerAlign = params.VerAlign;
    configured.Params.HorAlign = params.HorAlign;
    configured.Params.X = params.X;
    configured.Params.Y = params.Y;
    configured.Params.Width = params.Width;
    configured.Params.Height = params.Height;
    // Without a host font the state keeps the font it was constructed with.
    if (params.Font) {
        configured.Params.Font = navFontOf(*params.Font);
    }
    configured.ImageFile = params.ImageFile;
    configured.OnClick = params.OnClick;
    auto button = Buttons.create(configured, State.Face.MessageParams.Font.Size);
    if (!button) {
        return false;
    }
    Buttons.add(std::move(button));
    return true;
}

void TFunNavigation::clearButtons() {
    Buttons.clear();
}

}  // namespace guide::navigation
