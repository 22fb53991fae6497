// What the simulated host forms add to the contract (tests/platform/contract/): forms the host
// moves, and the messages a form's own procedure was handed.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

// The host moves its form: the controls go with it, and the form is told first.
TEST(SimHost, AMovedFormTakesItsControlsAlong) {
    SimPlatform sim;
    auto& form = sim.simScreen().addForm("MainForm", "TMainForm", 100, 200, 640, 480);
    auto& panel = form.addControl("Panel1", "TPanel", 10, 20, 300, 200);
    auto& button = panel.addControl("Button1", "TButton", 5, 6, 75, 25);
    EXPECT_EQ(button.clientToScreen({1, 2}), (Point{116, 228}));
    form.moveTo(0, 0, 640, 480);  // children move with the form
    EXPECT_EQ(button.clientToScreen({0, 0}), (Point{15, 26}));
    ASSERT_FALSE(form.receivedMessages().empty());
    EXPECT_EQ(form.receivedMessages().back().msg, msg::kWindowPosChanging);
}

TEST(SimHost, AReplacedProcedureSeesMessagesAndMayCallTheSavedOne) {
    SimPlatform sim;
    auto& form = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 100, 100);
    auto saved = form.windowProc();
    std::vector<std::uint32_t> hooked;
    form.setWindowProc([&](Message& message) {
        saved(message);
        hooked.push_back(message.msg);
    });
    sim.sendMessage(form.nativeWindow(), msg::kActivateApp, 1);
    EXPECT_EQ(hooked, (std::vector<std::uint32_t>{msg::kActivateApp}));
    EXPECT_EQ(form.receivedMessages().size(), 1u);
    form.setWindowProc(saved);
    sim.sendMessage(form.nativeWindow(), msg::kActivateApp, 0);
    EXPECT_EQ(hooked.size(), 1u);
    EXPECT_EQ(form.receivedMessages().size(), 2u);
}

}  // namespace
}  // namespace guide::platform::sim
