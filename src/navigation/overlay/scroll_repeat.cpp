#include "navigation/overlay/scroll_repeat.h"

namespace guide::navigation {

TScrollRepeat::TScrollRepeat(platform::ITimers& timers, std::function<void()> onTick)
    : Timer(timers.createTimer()) {
    Timer->setInterval(1000);
    Timer->setEnabled(false);
    Timer->setOnTimer(std::move(onTick));
}

}  // namespace guide::navigation
