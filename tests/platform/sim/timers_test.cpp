// The virtual clock and the timers it fires.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

struct TimerCase {
    const char* name;
    std::uint32_t interval;
    std::uint64_t advanceBy;
    int expectedTicks;
    friend std::ostream& operator<<(std::ostream& out, const TimerCase& c) { return out << c.name; }
};

class SimTimerTicks : public testing::TestWithParam<TimerCase> {};

TEST_P(SimTimerTicks, FireOncePerIntervalOfVirtualTime) {
    SimPlatform sim;
    auto timer = sim.timers().createTimer();
    int ticks = 0;
    timer->setOnTimer([&] { ++ticks; });
    timer->setInterval(GetParam().interval);
    timer->setEnabled(true);
    sim.advance(GetParam().advanceBy);
    EXPECT_EQ(ticks, GetParam().expectedTicks);
    EXPECT_EQ(sim.now(), GetParam().advanceBy);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SimTimerTicks,
                         testing::Values(TimerCase{"justBefore", 50, 49, 0},
                                         TimerCase{"exactlyOne", 50, 50, 1},
                                         TimerCase{"eight", 50, 400, 8},
                                         TimerCase{"slow", 400, 1000, 2},
                                         TimerCase{"zeroIsTenMs", 0, 100, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimTimers, EnablingAndChangingTheIntervalRestartIt) {
    SimPlatform sim;
    auto timer = sim.timers().createTimer();
    std::vector<std::uint64_t> at;
    timer->setOnTimer([&] { at.push_back(sim.now()); });
    timer->setInterval(100);
    timer->setEnabled(true);
    sim.advance(60);
    timer->setInterval(200);  // restarts at 60
    sim.advance(500);         // 260 and 460
    timer->setEnabled(false);
    sim.advance(1000);
    timer->setEnabled(true);  // restarts at 1560
    sim.advance(200);
    EXPECT_EQ(at, (std::vector<std::uint64_t>{260, 460, 1760}));
}

TEST(SimTimers, SleepingPassesTimeWithoutFiringThenOneLateTick) {
    SimPlatform sim;
    auto timer = sim.timers().createTimer();
    int ticks = 0;
    timer->setOnTimer([&] { ++ticks; });
    timer->setInterval(50);
    timer->setEnabled(true);
    sim.system().sleep(3000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(sim.now(), 3000u);
    sim.application().processMessages();
    EXPECT_EQ(ticks, 1);
}

TEST(SimTimers, AHandlerMayFreeItsOwnTimerAndTimersFireInTimeOrder) {
    SimPlatform sim;
    std::vector<std::string> order;
    auto slow = sim.timers().createTimer();
    auto fast = sim.timers().createTimer();
    slow->setInterval(30);
    fast->setInterval(20);
    slow->setOnTimer([&] { order.push_back("slow"); });
    fast->setOnTimer([&] {
        order.push_back("fast");
        if (order.size() == 3) {
            fast.reset();
        }
    });
    slow->setEnabled(true);
    fast->setEnabled(true);
    sim.advance(100);
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow", "fast", "slow", "slow"}));
    EXPECT_EQ(fast, nullptr);
}

}  // namespace
}  // namespace guide::platform::sim
