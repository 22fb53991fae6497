// The diagnostics are not offered yet: asking for them reports so plainly and changes nothing.
#include "nav_fixture.h"

namespace guide::navigation::testing {
namespace {

TEST_F(NavigationTest, ThePathAtTheCursorSaysNotYetAndWritesNothing) {
    const TContentCfg face = nav->state().Face;
    std::string classNames = "a", findPath = "b", menuPath = "c", names = "d";
    nav->getPathAtCursor(classNames, findPath, menuPath, names);
    EXPECT_NE(nav->getLastError().find("getPathAtCursor"), std::string::npos);
    EXPECT_NE(nav->getLastError().find("not yet"), std::string::npos) << nav->getLastError();
    EXPECT_EQ(classNames + findPath + menuPath + names, "abcd");
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_EQ(nav->state().Face, face);
}

TEST_F(NavigationTest, TheHotkeySaysNotYet) {
    sim.sendMessage(nav->window().handle(), platform::msg::kHotKey, 1);
    EXPECT_NE(nav->getLastError().find("diagnostics hotkey"), std::string::npos);
}

}  // namespace
}  // namespace guide::navigation::testing
