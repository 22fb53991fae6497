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
        desktop_.calls.record("timers.createTimer", {n(id_)});
    }
    ~SimTimer() override {
        if (!lifetime_.expired()) {
            desktop_.calls.record("timer.destroy", {n(id_)});
            desktop_.removeTimer(id_);
        }
    }
    SimTimer(const SimTimer&) = delete;
    SimTimer& operator=(const SimTimer&) = delete;

    void setInterval(std::uint32_t milliseconds) override {
        change(&SimTimerState::interval, milliseconds, "timer.setInterval");
    }
    std::uint32_t interval() const override { return state().interval; }
    void setEnabled(bool enabled) override {
        change(&SimTimerState::enabled, enabled, "timer.setEnabled");
    }
    bool enabled() const override { return state().enabled; }
    void setOnTimer(std::function<void()> handler) override {
        if (lifetime_.expired()) {
            orphan_.handler = std::move(handler);
            return;
        }
        desktop_.calls.record("timer.setOnTimer", {n(id_), handler ? 1 : 0});
        self().handler = std::move(handler);
    }

  private:
    // A new value restarts the interval; the value it has already changes nothing.
    template <class Value>
    void change(Value SimTimerState::*field, Value value, const char* call) {
        if (lifetime_.expired()) {
            orphan_.*field = value;
            return;
        }
        desktop_.calls.record(call, {n(id_), n(value)});
        SimTimerState& state = self();
        if (state.*field != value) {
            state.*field = value;
            restart(state);
        }
    }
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
