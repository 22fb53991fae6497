// Host forms and controls: names, bounds, children, the replaceable procedure, free notification.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

struct FreedSink : IFreeNotificationSink {
    std::vector<std::string> freed;
    void onFormFreed(IHostForm& form) override { freed.push_back(form.name()); }
};

TEST(SimHost, FormsAndControlsReportNamesBoundsAndChildren) {
    SimPlatform sim;
    auto& form = sim.simScreen().addForm("MainForm", "TMainForm", 100, 200, 640, 480);
    auto& panel = form.addControl("Panel1", "TPanel", 10, 20, 300, 200);
    auto& button = panel.addControl("Button1", "TButton", 5, 6, 75, 25);
    EXPECT_EQ(form.left(), 100);
    EXPECT_EQ(form.top(), 200);
    EXPECT_EQ(form.width(), 640);
    EXPECT_EQ(button.left(), 5);
    EXPECT_EQ(button.top(), 6);
    EXPECT_EQ(button.clientToScreen({1, 2}), (Point{116, 228}));
    ASSERT_EQ(form.children().size(), 1u);
    EXPECT_EQ(form.children()[0]->name(), "Panel1");
    EXPECT_EQ(panel.children()[0]->className(), "TButton");
    EXPECT_EQ(sim.screen().forms().size(), 1u);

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

TEST(SimHost, FreeingAFormTellsItsSinksOnceAndTakesItsWindow) {
    SimPlatform sim;
    FreedSink kept, dropped;
    auto& form = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 100, 100);
    auto& other = sim.simScreen().addForm("Other", "TOther", 0, 0, 10, 10);
    const WindowHandle h = form.nativeWindow();
    form.addFreeNotification(kept);
    form.addFreeNotification(kept);
    form.addFreeNotification(dropped);
    form.removeFreeNotification(dropped);
    sim.simScreen().freeForm(form);
    EXPECT_EQ(kept.freed, (std::vector<std::string>{"MainForm"}));
    EXPECT_TRUE(dropped.freed.empty());
    EXPECT_FALSE(sim.windows().isWindow(h));
    ASSERT_EQ(sim.screen().forms().size(), 1u);
    EXPECT_EQ(sim.screen().forms()[0], &other);
}

}  // namespace
}  // namespace guide::platform::sim
