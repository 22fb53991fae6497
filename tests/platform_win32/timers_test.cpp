#include <windows.h>

#include <chrono>

#include <gtest/gtest.h>

#include "platform/win32/win32_platform.h"

namespace guide::platform::win32 {
namespace {

class TimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.initialize();
        // No test may hang: the loop ends after two seconds whatever happens.
        guard = platform->timers().createTimer();
        guard->setInterval(2000);
        guard->setOnTimer([this] {
            timedOut = true;
            app.terminate();
        });
        guard->setEnabled(true);
    }
    std::unique_ptr<IPlatform> platform = createWin32Platform();
    IApplication& app = platform->application();
    std::unique_ptr<ITimer> guard;
    bool timedOut = false;
};

TEST_F(TimersTest, ARealTimerFiresFromTheMessageLoop) {
    auto timer = platform->timers().createTimer();
    EXPECT_EQ(timer->interval(), 1000u);
    EXPECT_FALSE(timer->enabled());
    int fired = 0;
    const auto started = std::chrono::steady_clock::now();
    timer->setInterval(40);
    timer->setOnTimer([&] {
        if (++fired == 3) {
            app.terminate();
        }
    });
    timer->setEnabled(true);
    app.run();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(fired, 3);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(110));
}

TEST_F(TimersTest, DisabledTimerNeverFiresAndEnablingRestartsIt) {
    auto idle = platform->timers().createTimer();
    int idleFired = 0;
    idle->setInterval(20);
    idle->setOnTimer([&] { ++idleFired; });
    idle->setEnabled(true);
    idle->setEnabled(false);
    auto end = platform->timers().createTimer();
    end->setInterval(200);
    end->setOnTimer([&] { app.terminate(); });
    end->setEnabled(true);
    app.run();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(idleFired, 0);
}

TEST_F(TimersTest, TwoTimersFireIndependently) {
    auto fast = platform->timers().createTimer();
    auto slow = platform->timers().createTimer();
    int fastFired = 0;
    int slowFired = 0;
    fast->setInterval(20);
    fast->setOnTimer([&] { ++fastFired; });
    slow->setInterval(150);
    slow->setOnTimer([&] {
        ++slowFired;
        app.terminate();
    });
    fast->setEnabled(true);
    slow->setEnabled(true);
    app.run();
    EXPECT_EQ(slowFired, 1);
    EXPECT_GE(fastFired, 3);
}

TEST_F(TimersTest, AHandlerMayFreeItsOwnTimer) {
    std::unique_ptr<ITimer> once = platform->timers().createTimer();
    int fired = 0;
    once->setInterval(20);
    once->setOnTimer([&] {
        ++fired;
        once.reset();
    });
    once->setEnabled(true);
    auto end = platform->timers().createTimer();
    end->setInterval(200);
    end->setOnTimer([&] { app.terminate(); });
    end->setEnabled(true);
    app.run();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(once, nullptr);
}

TEST_F(TimersTest, TimersOutliveTheirFactoryAndTheFactoryItsTimers) {
    auto timer = platform->timers().createTimer();
    timer->setInterval(10);
    timer->setOnTimer([] {});
    timer->setEnabled(true);
    timer.reset();
    auto other = createWin32Platform();
    auto orphan = other->timers().createTimer();
    other.reset();
    orphan->setInterval(5);
    EXPECT_EQ(orphan->interval(), 5u);
}

}  // namespace
}  // namespace guide::platform::win32
