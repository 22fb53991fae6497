// Message-queue timers: they fire on the user-interface thread, from the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace guide::platform {

class ITimer {
  public:
    virtual ~ITimer() = default;
    virtual void setInterval(std::uint32_t milliseconds) = 0;
    virtual std::uint32_t interval() const = 0;
    // Enabling restarts the interval; a disabled timer never fires. Setting the interval or the
    // enabled state to the value it has already changes nothing.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() const = 0;
    virtual void setOnTimer(std::function<void()> handler) = 0;
};

class ITimers {
  public:
    virtual ~ITimers() = default;
    // A new timer, disabled, with an interval of 1000 ms, as the form library makes them.
    virtual std::unique_ptr<ITimer> createTimer() = 0;
};

}  // namespace guide::platform
