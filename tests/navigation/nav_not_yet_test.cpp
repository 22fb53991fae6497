// Operations the system does not offer report so plainly and change nothing.
#include "nav_fixture.h"

namespace guide::navigation::testing {
namespace {

struct NotYetCase {
    const char* name;
    const char* reported;
    std::function<bool(TFunNavigation&, platform::IHostForm&)> call;  // the result, if any
    friend std::ostream& operator<<(std::ostream& out, const NotYetCase& c) {
        return out << c.name;
    }
};

class NotYetOperations : public NavigationTest, public ::testing::WithParamInterface<NotYetCase> {};

TEST_P(NotYetOperations, ReportAnErrorAndPretendNothing) {
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 300, 200);
    ASSERT_EQ(nav->getLastError(), "");
    const TContentCfg face = nav->state().Face;
    EXPECT_FALSE(GetParam().call(*nav, host));
    EXPECT_NE(nav->getLastError().find("not yet"), std::string::npos) << nav->getLastError();
    EXPECT_NE(nav->getLastError().find(GetParam().reported), std::string::npos);
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_TRUE(nav->guide().faces().empty());
    EXPECT_EQ(nav->state().Face, face);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, NotYetOperations,
    ::testing::Values(NotYetCase{"start", "start (",
                                 [](TFunNavigation& n, auto&) {
                                     n.start();
                                     return false;
                                 }},
                      NotYetCase{"startOnForm", "start",
                                 [](TFunNavigation& n, platform::IHostForm& f) {
                                     n.startOnForm(&f);
                                     return false;
                                 }},
                      NotYetCase{"next", "next",
                                 [](TFunNavigation& n, auto&) {
                                     n.next();
                                     return false;
                                 }},
                      NotYetCase{"previous", "previous",
                                 [](TFunNavigation& n, auto&) {
                                     n.previous();
                                     return false;
                                 }},
                      NotYetCase{"showOnForm", "showOnForm",
                                 [](TFunNavigation& n, platform::IHostForm& f) {
                                     n.showOnForm(&f);
                                     return false;
                                 }},
                      NotYetCase{"getPathAtCursor", "getPathAtCursor",
                                 [](TFunNavigation& n, auto&) {
                                     std::string a = "a", b = "b", c = "c", d = "d";
                                     n.getPathAtCursor(a, b, c, d);
                                     return a != "a" || b != "b" || c != "c" || d != "d";
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, TheHotkeySaysNotYet) {
    sim.sendMessage(nav->window().handle(), platform::msg::kHotKey, 1);
    EXPECT_NE(nav->getLastError().find("diagnostics hotkey"), std::string::npos);
}

}  // namespace
}  // namespace guide::navigation::testing
