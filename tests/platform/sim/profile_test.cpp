// The profile files: every call logged, and reaching the store.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

TEST(SimProfiles, EveryCallIsLoggedAndReachesTheStore) {
    SimPlatform sim;
    IProfileFiles& profiles = sim.profiles();
    EXPECT_TRUE(profiles.writeString("C:\\App\\Guide\\DesktopIco.His", "Guide", "Step1", "1"));
    EXPECT_EQ(sim.simProfiles().document("c:\\app\\guide\\desktopico.his").value("GUIDE", "step1"),
              "1");
    const auto writes = sim.calls().named("profiles.writeString");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].text, "C:\\App\\Guide\\DesktopIco.His|Guide|Step1=1");
    std::vector<std::string> visited;
    profiles.forEachKeyName("C:\\App\\Guide\\DesktopIco.His", "guide",
                            [&visited](std::string_view name) { visited.emplace_back(name); });
    EXPECT_EQ(visited, std::vector<std::string>{"Step1"});
    const auto visits = sim.calls().named("profiles.forEachKeyName");
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].text, "C:\\App\\Guide\\DesktopIco.His|guide");
    EXPECT_FALSE(sim.fontFamilies().families().empty());
    EXPECT_EQ(sim.calls().count("fontFamilies.families"), 1u);
}

}  // namespace
}  // namespace guide::platform::sim
