// Waiting in a test on the real system: the application's messages keep being handled meanwhile,
// so that timers fire, windows paint and input arrives.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/application.h"

namespace guide::test {

// Handles messages until the condition holds or the time is up; whether it held.
inline bool pumpUntil(platform::IApplication& application, const std::function<bool()>& condition,
                      std::chrono::milliseconds within) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        application.processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace guide::test
