// The simulated clipboard: the last text put on it.
#pragma once

#include <string>

#include "platform/clipboard.h"
#include "platform/sim/desktop.h"

namespace guide::platform::sim {

class SimClipboard final : public IClipboard {
  public:
    explicit SimClipboard(SimDesktop& desktop) : desktop_(desktop) {}
    bool setText(const std::string& text) override;
    // What any program pasting now gets.
    const std::string& text() const { return text_; }

  private:
    SimDesktop& desktop_;
    std::string text_;
};

}  // namespace guide::platform::sim
