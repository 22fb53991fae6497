// The scroll-repeat timer: while a scroll-bar part is held, it repeats the part's action.
#pragma once

#include <functional>
#include <memory>

#include "platform/timers.h"

namespace guide::navigation {

class TScrollRepeat {
  public:
    // The timer starts disabled, at 1000 ms, owned by nobody but this object.
    TScrollRepeat(platform::ITimers& timers, std::function<void()> onTick);
    platform::ITimer& timer() { return *Timer; }
    void stop() { Timer->setEnabled(false); }

  private:
    std::unique_ptr<platform::ITimer> Timer;
};

}  // namespace guide::navigation
