// Named mutexes, sleeping on the virtual clock, debugger output and the executable's place.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

TEST(SimMutex, SecondCreatorSeesItExistAndGetsNoOwnership) {
    SimPlatform sim;
    auto first = sim.system().createMutex("TheVornDesktopNav", true);
    EXPECT_FALSE(first->alreadyExisted());
    EXPECT_TRUE(sim.simSystem().mutexOwned("TheVornDesktopNav"));
    auto other = sim.system().createMutex("thevorndesktopnav", true);  // case matters
    EXPECT_FALSE(other->alreadyExisted());
    {
        auto second = sim.system().createMutex("TheVornDesktopNav", true);
        EXPECT_TRUE(second->alreadyExisted());
        second->release();  // not the owner: changes nothing
        EXPECT_TRUE(sim.simSystem().mutexOwned("TheVornDesktopNav"));
        EXPECT_EQ(sim.simSystem().mutexHandles("TheVornDesktopNav"), 2);
    }
    first->release();
    EXPECT_FALSE(sim.simSystem().mutexOwned("TheVornDesktopNav"));
    EXPECT_EQ(sim.simSystem().mutexHandles("TheVornDesktopNav"), 1);  // released, still open
    first.reset();
    EXPECT_EQ(sim.simSystem().mutexHandles("TheVornDesktopNav"), 0);
    EXPECT_FALSE(sim.system().createMutex("TheVornDesktopNav", true)->alreadyExisted());
}

TEST(SimSystem, SleepDebugOutputAndExecutable) {
    SimPlatform sim;
    sim.system().sleep(3000);
    sim.system().debugOutput("[TGdipImage.LoadFromStream]broken");
    EXPECT_EQ(sim.now(), 3000u);
    const auto debugLines = sim.calls().named("system.debugOutput");
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0].text, "[TGdipImage.LoadFromStream]broken");
    EXPECT_EQ(sim.system().executablePath(), "C:\\App\\VornGuide.exe");
    sim.simSystem().setExecutablePath("D:\\Tools\\Nav.exe");
    EXPECT_EQ(sim.system().executablePath(), "D:\\Tools\\Nav.exe");
    const auto sleeps = sim.calls().named("system.sleep");
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0].args, (std::vector<std::int64_t>{3000}));
    EXPECT_EQ(sleeps[0].str(), "system.sleep(0xbb8)");
}

}  // namespace
}  // namespace guide::platform::sim
