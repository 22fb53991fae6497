// The simulated layered update: it keeps the last picture each window was given, so that tests
// read what the window manager would show, pixel by pixel.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/layered_window.h"

namespace guide::platform::sim {

struct SimLayeredPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;  // straight ARGB, row by row
    std::int32_t updates = 0;
};

class SimLayeredWindows final : public ILayeredWindows {
  public:
    bool updateLayeredWindow(WindowHandle window, const ArgbPixels& picture) override;
    // The last picture of the window; none before its first update.
    const SimLayeredPicture* picture(WindowHandle window) const;

  private:
    std::map<WindowHandle, SimLayeredPicture> pictures_;
};

}  // namespace guide::platform::sim
