#include "platform/sim/backend.h"

namespace guide::platform::sim {

namespace {

// A handle on a named mutex of the table; closing it is the destructor.
class SimNamedMutex : public INamedMutex {
  public:
    SimNamedMutex(SimDesktop& desktop, SimSystem::MutexState& state, std::string name, bool existed)
        : desktop_(desktop), state_(state), name_(std::move(name)), existed_(existed) {}
    ~SimNamedMutex() override {
        desktop_.calls.record("mutex.close", {}, name_);
        if (owner_) {
            state_.owned = false;  // an abandoned mutex
        }
        --state_.handles;
    }
    SimNamedMutex(const SimNamedMutex&) = delete;
    SimNamedMutex& operator=(const SimNamedMutex&) = delete;

    bool alreadyExisted() const override { return existed_; }
    void release() override {
        desktop_.calls.record("mutex.release", {}, name_);
        if (owner_) {
            owner_ = false;
            state_.owned = false;
        }
    }
    void takeOwnership() {
        owner_ = true;
        state_.owned = true;
    }

  private:
    SimDesktop& desktop_;
    SimSystem::MutexState& state_;
    std::string name_;
    bool existed_;
    bool owner_ = false;
};

}  // namespace

void SimSystem::sleep(std::uint32_t milliseconds) {
    desktop_.calls.record("system.sleep", {milliseconds});
    desktop_.passTime(milliseconds);
}

std::string SimSystem::executablePath() const {
    desktop_.calls.record("system.executablePath");
    return executablePath_;
}

void SimSystem::debugOutput(const std::string& text) {
    desktop_.calls.record("system.debugOutput", {}, text);
}

std::unique_ptr<INamedMutex> SimSystem::createMutex(const std::string& name, bool initialOwner) {
    desktop_.calls.record("system.createMutex", {initialOwner}, name);
    MutexState& state = mutexes_[name];  // names of kernel objects are case-sensitive
    const bool existed = state.handles > 0;
    ++state.handles;
    auto mutex = std::make_unique<SimNamedMutex>(desktop_, state, name, existed);
    // As CreateMutex: ownership is granted only to the creator of a new mutex.
    if (initialOwner && !existed) {
        mutex->takeOwnership();
    }
    return mutex;
}

int SimSystem::mutexHandles(const std::string& name) const {
    auto found = mutexes_.find(name);
    return found == mutexes_.end() ? 0 : found->second.handles;
}

bool SimSystem::mutexOwned(const std::string& name) const {
    auto found = mutexes_.find(name);
    return found != mutexes_.end() && found->second.owned;
}

}  // namespace guide::platform::sim
