// Font families of the simulated desktop: a fixed list that a test may replace.
#pragma once

#include <utility>

#include "platform/font_families.h"

namespace guide::platform::sim {

class SimFontFamilies final : public IFontFamilies {
  public:
    SimFontFamilies();
    std::vector<std::string> families() const override { return families_; }
    void setFamilies(std::vector<std::string> families) { families_ = std::move(families); }

  private:
    std::vector<std::string> families_;
};

}  // namespace guide::platform::sim
