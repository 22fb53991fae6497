#include "platform/sim/backend.h"

namespace guide::platform::sim {

namespace {

// A timer of the virtual clock. Its state lives in the desktop, which fires it; the object
// removes it when it goes. A timer that outlives the desktop keeps its values but never fires,
// as a real timer whose message loop is gone.
class SimTimer : public ITimer {
  public:
    explicit SimTimer(SimDesktop& desktop)
        : desktop_(desktop), lifetime_(desktop.lifetime()), id_(desktop.addTimer({})) {
        desktop_.calls.record("timers.createTimer", {static_cast<std::int64_t>(id_)});
    }
    ~SimTimer() override {
        if (!lifetime_.expired()) {
            desktop_.calls.record("timer.destroy", {static_cast<std::int64_t>(id_)});
            desktop_.removeTimer(id_);
        }
    }
    SimTimer(const SimTimer&) = delete;
    SimTimer& operator=(const SimTimer&) = delete;

    void setInterval(std::uint32_t milliseconds) override {
        if (lifetime_.expired()) {
            orphan_.interval = milliseconds;
            return;
        }
        desktop_.calls.record("timer.setInterval", {static_cast<std::int64_t>(id_), milliseconds});
        SimTimerState& state = self();
        if (state.interval != milliseconds) {
            state.interval = milliseconds;
            restart(state);
        }
    }
    std::uint32_t interval() const override { return state().interval; }
    void setEnabled(bool enabled) override {
        if (lifetime_.expired()) {
            orphan_.enabled = enabled;
            return;
        }
        desktop_.calls.record("timer.setEnabled", {static_cast<std::int64_t>(id_), enabled});
        SimTimerState& state = self();
        if (state.enabled != enabled) {
            state.enabled = enabled;
            restart(state);
        }
    }
    bool enabled() const override { return state().enabled; }
    void setOnTimer(std::function<void()> handler) override {
        if (lifetime_.expired()) {
            orphan_.handler = std::move(handler);
            return;
        }
        desktop_.calls.record("timer.setOnTimer",
                              {static_cast<std::int64_t>(id_), handler ? 1 : 0});
        self().handler = std::move(handler);
    }

  private:
    SimTimerState& self() { return *desktop_.timer(id_); }
    const SimTimerState& state() const {
        return lifetime_.expired() ? orphan_ : *desktop_.timer(id_);
    }
    void restart(SimTimerState& state) {
        state.dueAt = desktop_.now() + std::max(state.interval, kMinimumTimerInterval);
    }

    SimDesktop& desktop_;
    std::weak_ptr<const bool> lifetime_;
    std::uint64_t id_;
    SimTimerState orphan_;  // the values once the desktop is gone
};

}  // namespace

std::unique_ptr<ITimer> SimTimers::createTimer() {
    return std::make_unique<SimTimer>(desktop_);
}

}  // namespace guide::platform::sim
