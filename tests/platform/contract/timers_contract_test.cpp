// Timers as the form library has them: disabled with a one-second interval when made, fired from
// the message loop, restarted by every change and only by a change.
#include <functional>

#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

template <class Backend>
class TimersContract : public ContractTest<Backend> {
  protected:
    // The base is set up first, because the guard needs the platform's timers and the application.
    void SetUp() override {
        ContractTest<Backend>::SetUp();
        // No case may hang: the loop ends after two seconds whatever happens.
        guard = startTimer(2000, [this] {
            timedOut = true;
            this->app.terminate();
        });
    }
    // An enabled timer with this interval and handler.
    std::unique_ptr<ITimer> startTimer(std::uint32_t interval, std::function<void()> handler) {
        // Enabled last, so the first period already runs with the right interval and handler. The
        // caller must keep the result: a timer that is destroyed fires no more.
        auto timer = this->platform.timers().createTimer();
        timer->setInterval(interval);
        timer->setOnTimer(std::move(handler));
        timer->setEnabled(true);
        return timer;
    }
    // For cases that wait to see what does not happen: the loop needs an end that the timer under
    // test does not give.
    std::unique_ptr<ITimer> endLoopAfter(std::uint32_t interval) {
        return startTimer(interval, [this] { this->app.terminate(); });
    }

    std::unique_ptr<ITimer> guard;
    // Tells a loop ended by the guard from one ended by the case itself.
    bool timedOut = false;
};
TYPED_TEST_SUITE(TimersContract, ContractBackends, BackendName);

TYPED_TEST(TimersContract, ANewTimerIsDisabledWithOneSecondUntilEnabled) {
    auto timer = this->platform.timers().createTimer();
    EXPECT_EQ(timer->interval(), 1000u);
    EXPECT_FALSE(timer->enabled());
    int fired = 0;
    timer->setOnTimer([&] { ++fired; });
    auto end = this->endLoopAfter(200);
    this->app.run();
    EXPECT_EQ(fired, 0);
}

TYPED_TEST(TimersContract, AnEnabledTimerFiresFromTheMessageLoop) {
    int fired = 0;
    const std::uint64_t started = this->backend.elapsed();
    auto timer = this->startTimer(40, [&] {
        // The third tick ends the loop, so the count below is exact.
        if (++fired == 3) {
            this->app.terminate();
        }
    });
    this->app.run();
    EXPECT_FALSE(this->timedOut);
    EXPECT_EQ(fired, 3);
    // Three periods of 40 ms make 120 ms; 10 ms are allowed for a coarse clock.
    EXPECT_GE(this->backend.elapsed() - started, 110u);
}

TYPED_TEST(TimersContract, ADisabledTimerNeverFires) {
    int fired = 0;
    auto idle = this->startTimer(20, [&] { ++fired; });
    // Disabled before the loop runs, so not even a first tick may come through.
    idle->setEnabled(false);
    auto end = this->endLoopAfter(200);
    this->app.run();
    EXPECT_FALSE(this->timedOut);
    EXPECT_EQ(fired, 0);
}

TYPED_TEST(TimersContract, ChangingTheIntervalRestartsIt) {
    const std::uint64_t started = this->backend.elapsed();
    std::uint64_t firstFire = 0;
    auto timer = this->startTimer(150, [&] {
        firstFire = this->backend.elapsed() - started;
        this->app.terminate();
    });
    // At 100 ms the interval changes: the first tick moves from 150 ms to 260 ms.
    std::unique_ptr<ITimer> change;
    // The handler names change, which is assigned only when startTimer returns. That works because
    // handlers run from the message loop, which starts later.
    change = this->startTimer(100, [&] {
        // Stops itself, so the interval is changed once.
        change->setEnabled(false);
        timer->setInterval(160);
    });
    this->app.run();
    EXPECT_FALSE(this->timedOut);
    // 100 ms before the change and 160 ms after it make 260 ms, less 10 ms of tolerance. Without
    // the restart the tick would come well before 250 ms.
    EXPECT_GE(firstFire, 250u);
}

TYPED_TEST(TimersContract, SettingTheSameValuesAgainDoesNotRestartIt) {
    int fired = 0;
    auto timer = this->startTimer(50, [&] { ++fired; });
    // Every 20 ms: were these restarts, the 50 ms timer would never come to fire.
    auto again = this->startTimer(20, [&] {
        timer->setEnabled(true);
        timer->setInterval(50);
    });
    auto end = this->endLoopAfter(400);
    this->app.run();
    EXPECT_FALSE(this->timedOut);
    // 400 ms have room for about eight ticks; two are enough to prove the point on a busy machine.
    EXPECT_GE(fired, 2);
}

TYPED_TEST(TimersContract, TwoTimersFireIndependently) {
    int fastFired = 0;
    int slowFired = 0;
    auto fast = this->startTimer(20, [&] { ++fastFired; });
    auto slow = this->startTimer(150, [&] {
        ++slowFired;
        this->app.terminate();
    });
    this->app.run();
    EXPECT_EQ(slowFired, 1);
    // About seven ticks of 20 ms fit into 150 ms; asking for three leaves room for delays.
    EXPECT_GE(fastFired, 3);
}

TYPED_TEST(TimersContract, AHandlerMayFreeItsOwnTimer) {
    int fired = 0;
    std::unique_ptr<ITimer> once;
    once = this->startTimer(20, [&] {
        ++fired;
        // Destroys the timer while its handler is still running, so a backend must not touch the
        // timer after the call. The count goes up first, since the closure may go with the timer.
        once.reset();
    });
    auto end = this->endLoopAfter(200);
    this->app.run();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(once, nullptr);
}

TYPED_TEST(TimersContract, TimersOutliveTheirFactoryAndTheFactoryItsTimers) {
    auto timer = this->platform.timers().createTimer();
    timer->setInterval(10);
    timer->setOnTimer([] {});
    timer->setEnabled(true);
    // Freed while enabled and before any loop has run: a tick still due must not reach it.
    timer.reset();
    auto other = TypeParam::createPlatform();
    auto orphan = other->timers().createTimer();
    // The platform goes first; the timer it made must still take and report an interval.
    other.reset();
    orphan->setInterval(5);
    EXPECT_EQ(orphan->interval(), 5u);
}

}  // namespace
}  // namespace guide::platform::contract
