// The backends the contract runs on: the simulation everywhere, and on Windows the real API too.
// A backend here makes a platform and tells the time the platform lives by (the virtual clock of
// the sim, the steady clock of the system). A case written against IPlatform and these few calls
// runs on every backend; add cases with TYPED_TEST(<Suite>, Name) over ContractBackends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/sim/backend.h"
#ifdef _WIN32
#include "platform/win32/backend.h"
#endif

namespace guide::platform::contract {

class SimBackend {
  public:
    static constexpr const char* kName = "Sim";
    static std::unique_ptr<IPlatform> createPlatform() { return sim::createPlatform(); }
    IPlatform& platform() { return *platform_; }
    // Milliseconds since the backend was made.
    std::uint64_t elapsed() const { return platform_->now(); }

  private:
    std::unique_ptr<sim::SimPlatform> platform_ = sim::createPlatform();
};

#ifdef _WIN32
class Win32Backend {
  public:
    static constexpr const char* kName = "Win32";
    static std::unique_ptr<IPlatform> createPlatform() { return win32::createPlatform(); }
    IPlatform& platform() { return *platform_; }
    std::uint64_t elapsed() const {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started_)
                                 .count());
    }

  private:
    std::unique_ptr<IPlatform> platform_ = win32::createPlatform();
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};
using ContractBackends = ::testing::Types<SimBackend, Win32Backend>;
#else
using ContractBackends = ::testing::Types<SimBackend>;
#endif

// Names the cases after their backend ("TimersContract/Sim.ADisabledTimerNeverFires").
struct BackendName {
    template <class Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

// A platform of the backend with its application initialised, as every program starts.
template <class Backend>
class ContractTest : public ::testing::Test {
  protected:
    void SetUp() override { app.initialize(); }

    Backend backend;
    IPlatform& platform = backend.platform();
    IApplication& app = platform.application();
};

}  // namespace guide::platform::contract
