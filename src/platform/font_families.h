// The font families installed on the system, as the platform's font list names them.
#pragma once

#include <string>
#include <vector>

namespace guide::platform {

class IFontFamilies {
  public:
    virtual ~IFontFamilies() = default;
    // Every family name, in every spelling the system offers (a family may have a localised
    // name beside its own), in the internal code page.
    virtual std::vector<std::string> families() const = 0;
};

}  // namespace guide::platform
