// What start and showOnForm raise when they need a target form and have none; the message is in
// the internal code page.
#pragma once

#include <stdexcept>

namespace guide::navigation {

class TNavigationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace guide::navigation
