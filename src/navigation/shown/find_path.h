// Finding the control a step points at in the host's forms: the items of a name path, the form
// its first item names, the control one of its other items names inside that form, and where
// that control lies in the guided area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "navigation/guide/find_path_items.h"
#include "platform/host.h"
#include "platform/types.h"

namespace guide::navigation {

// The first control named exactly so below parent, depth-first in the order of each child list;
// only controls with a window of their own are searched inside. None gives null.
platform::IHostControl* findByName(const platform::IHostControl& parent, std::string_view name);

// What a FindPath names: the first form of the screen's list named by its first item (the form
// itself for a path of one item), then inside that form the control named by its last item, or
// failing that by the one before, down to the second. Null when no form or no control is found.
platform::IHostControl* findPathTarget(const platform::IHostScreen& screen,
                                       const std::vector<std::string>& items);

// Where a control's client origin lies relative to the guided area: from the control's client
// area to the screen, to the overlay's client area (whose origin on the screen is given), then
// less the guided area's origin.
platform::Point controlOffset(const platform::IHostControl& control,
                              platform::Point overlayClientOrigin, platform::Point frameOrigin);

}  // namespace guide::navigation
