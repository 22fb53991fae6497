// Handing a picture with per-pixel alpha to the window manager for a layered window: what is
// seen, and where the mouse reaches the windows underneath (the pixels at alpha 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace guide::platform {

// Straight (not premultiplied) 32-bit ARGB pixels, alpha in the top byte, rows top to bottom.
struct ArgbPixels {
    std::int32_t width = 0;
    std::int32_t height = 0;
    const std::uint32_t* top = nullptr;  // the first row
    std::ptrdiff_t strideBytes = 0;      // from one row to the next
    const std::uint32_t* row(std::int32_t y) const {
        return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const std::uint8_t*>(top) +
                                                      y * strideBytes);
    }
};

class ILayeredWindows {
  public:
    virtual ~ILayeredWindows() = default;
    // Shows the picture as the whole window at its current screen position, each pixel's alpha
    // as is. Where the system lets clicks through the window only by a window region (Wine), the
    // window also gets the region of the pixels whose alpha is above 0.
    virtual bool updateLayeredWindow(WindowHandle window, const ArgbPixels& picture) = 0;
};

}  // namespace guide::platform
