#include <windows.h>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"

namespace guide::platform::win32 {
namespace {

class TimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app.initialize();
        // No test may hang: the loop ends after two seconds whatever happens.
        guard = startTimer(2000, [this] {
            timedOut = true;
            app.terminate();
        });
    }
    // An enabled timer with this interval and handler.
    std::unique_ptr<ITimer> startTimer(std::uint32_t interval, std::function<void()> handler) {
        auto timer = platform->timers().createTimer();
        timer->setInterval(interval);
        timer->setOnTimer(std::move(handler));
        timer->setEnabled(true);
        return timer;
    }
    std::unique_ptr<ITimer> endLoopAfter(std::uint32_t interval) {
        return startTimer(interval, [this] { app.terminate(); });
    }

    std::unique_ptr<IPlatform> platform = createPlatform();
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

TEST_F(TimersTest, DisabledTimerNeverFires) {
    int fired = 0;
    auto idle = startTimer(20, [&] { ++fired; });
    idle->setEnabled(false);
    auto end = endLoopAfter(200);
    app.run();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimersTest, ChangingTheIntervalRestartsIt) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Clock::duration firstFire{};
    auto timer = startTimer(150, [&] {
        firstFire = Clock::now() - started;
        app.terminate();
    });
    // At 100 ms the interval changes: the first tick moves from 150 ms to 260 ms.
    std::unique_ptr<ITimer> change;
    change = startTimer(100, [&] {
        change->setEnabled(false);
        timer->setInterval(160);
    });
    app.run();
    EXPECT_FALSE(timedOut);
    EXPECT_GE(firstFire, std::chrono::milliseconds(250));
}

TEST_F(TimersTest, SettingTheSameValuesAgainDoesNotRestartIt) {
    int fired = 0;
    auto timer = startTimer(50, [&] { ++fired; });
    // Every 20 ms: were these restarts, the 50 ms timer would never come to fire.
    auto again = startTimer(20, [&] {
        timer->setEnabled(true);
        timer->setInterval(50);
    });
    auto end = endLoopAfter(400);
    app.run();
    EXPECT_FALSE(timedOut);
    EXPECT_GE(fired, 2);
}

TEST_F(TimersTest, TwoTimersFireIndependently) {
    int fastFired = 0;
    int slowFired = 0;
    auto fast = startTimer(20, [&] { ++fastFired; });
    auto slow = startTimer(150, [&] {
        ++slowFired;
        app.terminate();
    });
    app.run();
    EXPECT_EQ(slowFired, 1);
    EXPECT_GE(fastFired, 3);
}

TEST_F(TimersTest, AHandlerMayFreeItsOwnTimer) {
    int fired = 0;
    std::unique_ptr<ITimer> once;
    once = startTimer(20, [&] {
        ++fired;
        once.reset();
    });
    auto end = endLoopAfter(200);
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
    auto other = createPlatform();
    auto orphan = other->timers().createTimer();
    other.reset();
    orphan->setInterval(5);
    EXPECT_EQ(orphan->interval(), 5u);
}

}  // namespace
}  // namespace guide::platform::win32
