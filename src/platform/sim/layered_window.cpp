#include "platform/sim/layered_window.h"

namespace guide::platform::sim {

bool SimLayeredWindows::updateLayeredWindow(WindowHandle window, const ArgbPixels& picture) {
    if (picture.width <= 0 || picture.height <= 0 || !picture.top) {
        return false;
    }
    SimLayeredPicture& kept = pictures_[window];
    kept.width = picture.width;
    kept.height = picture.height;
    kept.pixels.clear();
    for (std::int32_t y = 0; y < picture.height; ++y) {
        kept.pixels.insert(kept.pixels.end(), picture.row(y), picture.row(y) + picture.width);
    }
    ++kept.updates;
    return true;
}

const SimLayeredPicture* SimLayeredWindows::picture(WindowHandle window) const {
    auto found = pictures_.find(window);
    return found == pictures_.end() ? nullptr : &found->second;
}

}  // namespace guide::platform::sim
