#include "navigation/shown/find_path.h"

namespace guide::navigation {

namespace {

bool hasWindow(const platform::IHostControl& control) {
    return control.nativeWindow() != platform::kNoWindow;
}

}  // namespace

platform::IHostControl* findByName(const platform::IHostControl& parent, std::string_view name) {
    for (platform::IHostControl* child : parent.children()) {
        if (child->name() == name) {
            return child;
        }
        if (hasWindow(*child)) {
            if (platform::IHostControl* found = findByName(*child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

platform::IHostControl* findPathTarget(const platform::IHostScreen& screen,
                                       const std::vector<std::string>& items) {
    if (items.empty()) {
        return nullptr;
    }
    platform::IHostForm* form = nullptr;
    for (platform::IHostForm* candidate : screen.forms()) {
        if (candidate->name() == items.front()) {
            form = candidate;
            break;
        }
    }
    if (form == nullptr || items.size() == 1) {
        return form;
    }
    // The last name is the one meant; the outer ones stand in when it is gone.
    for (std::size_t i = items.size() - 1; i >= 1; --i) {
        if (platform::IHostControl* found = findByName(*form, items[i])) {
            return found;
        }
    }
    return nullptr;
}

platform::Point controlOffset(const platform::IHostControl& control,
                              platform::Point overlayClientOrigin, platform::Point frameOrigin) {
    const platform::Point screen = control.clientToScreen(platform::Point{0, 0});
    return platform::Point{screen.x - overlayClientOrigin.x - frameOrigin.x,
                           screen.y - overlayClientOrigin.y - frameOrigin.y};
}

}  // namespace guide::navigation
