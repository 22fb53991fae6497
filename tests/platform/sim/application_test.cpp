// The message loop on the virtual clock, the application's hook and its hidden main form.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

TEST(SimApplication, RunDrivesTheClockUntilTerminated) {
    SimPlatform sim;
    auto timer = sim.timers().createTimer();
    int ticks = 0;
    timer->setInterval(400);
    timer->setOnTimer([&] {
        if (++ticks == 3) {
            sim.application().terminate();
        }
    });
    timer->setEnabled(true);
    sim.application().run();
    EXPECT_TRUE(sim.simApplication().terminated());
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(sim.now(), 1200u);
    EXPECT_FALSE(sim.simApplication().runHitLimit());
}

TEST(SimApplication, RunWithNothingToDoEndsAtTheSessionLimit) {
    SimPlatform sim;
    sim.simApplication().setRunLimit(10000);
    sim.application().run();
    EXPECT_TRUE(sim.simApplication().runHitLimit());
    EXPECT_FALSE(sim.simApplication().terminated());
    EXPECT_EQ(sim.now(), 10000u);
}

TEST(SimApplication, TheHookSeesQueuedMessagesFirstAndMayTakeThem) {
    SimPlatform sim;
    auto& host = sim.simScreen().addForm("Host", "THostForm", 0, 0, 100, 100);
    std::vector<std::uint32_t> hooked;
    sim.application().setMessageHook([&](Message& message) {
        hooked.push_back(message.msg);
        return message.msg == msg::kUser;  // taken
    });
    EXPECT_TRUE(sim.windows().postMessage(host.nativeWindow(), msg::kUser, 0, 0));
    EXPECT_TRUE(sim.windows().postMessage(host.nativeWindow(), msg::kUser + 1, 7, 8));
    EXPECT_TRUE(host.receivedMessages().empty());  // nothing before the loop runs
    sim.application().processMessages();
    EXPECT_EQ(hooked, (std::vector<std::uint32_t>{msg::kUser, msg::kUser + 1}));
    ASSERT_EQ(host.receivedMessages().size(), 1u);
    EXPECT_EQ(host.receivedMessages()[0].wParam, 7u);
    sim.application().setMessageHook({});
    EXPECT_FALSE(sim.simApplication().hasMessageHook());
}

TEST(SimApplication, HiddenMainFormIsZeroSizedAndNeverShown) {
    SimPlatform sim;
    sim.application().initialize();
    sim.application().createHiddenMainForm();
    const SimWindow* form = sim.window(sim.simApplication().mainForm());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->visible);
    EXPECT_EQ(form->rect.width(), 0);
    EXPECT_EQ(form->rect.height(), 0);
    EXPECT_EQ(sim.calls().indexOf("application.initialize"), 0);
}

}  // namespace
}  // namespace guide::platform::sim
