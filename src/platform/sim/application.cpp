#include "platform/sim/backend.h"

namespace guide::platform::sim {

SimApplication::SimApplication(SimDesktop& desktop) : desktop_(desktop) {
    handle_ = desktop_.createWindow("TApplication");
    desktop_.window(handle_)->title = "VornGuide";
}

void SimApplication::initialize() {
    desktop_.calls.record("application.initialize");
}

void SimApplication::createHiddenMainForm() {
    desktop_.calls.record("application.createHiddenMainForm");
    if (mainForm_ == kNoWindow) {
        mainForm_ = desktop_.createWindow("TForm");
        SimWindow& form = *desktop_.window(mainForm_);
        form.style = style::kPopup;
        form.owner = handle_;
    }
}

void SimApplication::run() {
    desktop_.calls.record("application.run");
    const std::uint64_t limit = desktop_.now() + runLimit_;
    runHitLimit_ = false;
    while (!terminated_) {
        desktop_.processMessages();
        if (terminated_) {
            break;
        }
        auto due = desktop_.nextTimerDue();
        if (!due || *due > limit) {
            // Nothing left to happen before the end of the session.
            desktop_.passTime(limit - std::min(limit, desktop_.now()));
            runHitLimit_ = true;
            break;
        }
        desktop_.passTime(*due > desktop_.now() ? *due - desktop_.now() : 0);
    }
}

void SimApplication::terminate() {
    desktop_.calls.record("application.terminate");
    terminated_ = true;
}

void SimApplication::processMessages() {
    desktop_.calls.record("application.processMessages");
    desktop_.processMessages();
}

void SimApplication::bringToFront() {
    desktop_.calls.record("application.bringToFront");
    if (desktop_.active != kNoWindow) {
        desktop_.setWindowPos(WindowPos{desktop_.topLevelOf(desktop_.active), z::kTop, 0, 0, 0, 0,
                                        swp::kNoMove | swp::kNoSize});
    }
}

bool SimApplication::isMinimized() const {
    desktop_.calls.record("application.isMinimized");
    return desktop_.window(handle_)->iconic;
}

void SimApplication::setMinimized(bool minimized) {
    desktop_.window(handle_)->iconic = minimized;
}

void SimApplication::setMessageHook(MessageHook hook) {
    desktop_.calls.record("application.setMessageHook", {hook ? 1 : 0});
    desktop_.hook = std::move(hook);
}

}  // namespace guide::platform::sim
