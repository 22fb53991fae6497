// The navigation object's tracking on the simulated desktop, end to end through the hooked host
// form, the simulated shell's list view and the virtual clock: the frame follows a moved form,
// minimising the application hides the overlay, activating the form again shows it, and on the
// desktop the highlight follows a moved icon.
#include "nav_fixture.h"
#include "navigation/guide/guide_elements.h"
#include "platform/sim/shell.h"

namespace guide::navigation::testing {
namespace {

using platform::sim::SimHostForm;
namespace msg = platform::msg;

class TrackingTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        host = &sim.simScreen().addForm("MainForm", "TMainForm", 100, 50, 640, 480);
        host->setVisible(true);
        sim.windows().setForegroundWindow(host->nativeWindow());
        // The guide shows its first step over the form; the focus is left where it was.
        nav->showOnForm(host);
        sim.windows().setFocus(platform::kNoWindow);
    }
    SimHostForm* host = nullptr;
};

TEST_F(TrackingTest, AMovedFormIsFollowedOnTheNextTick) {
    // Two steps of a drag: the second one sees bounds that differ from the frame.
    host->moveTo(130, 60, 640, 480);
    host->moveTo(160, 70, 640, 480);
    const std::int32_t redraws = nav->redrawRequests();
    sim.advance(50);
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{160, 70, 640, 480}));
    EXPECT_GT(nav->redrawRequests(), redraws);
    EXPECT_EQ(host->freeNotificationSinks().size(), 1u) << "re-attached, never stacked";
}

TEST_F(TrackingTest, MinimisingHidesTheOverlayAndActivatingTheFormShowsItAgain) {
    sim.simApplication().setMinimized(true);
    sim.sendMessage(host->nativeWindow(), msg::kActivateApp, 0);
    sim.advance(50);
    EXPECT_FALSE(nav->window().showing());

    sim.simApplication().setMinimized(false);
    sim.windows().setForegroundWindow(host->nativeWindow());
    sim.sendMessage(host->nativeWindow(), msg::kActivateApp, 1);
    sim.advance(50);
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(sim.focusWindow(), host->nativeWindow());
}

TEST_F(TrackingTest, StoppingDisablesTheTracking) {
    sim.sendMessage(host->nativeWindow(), msg::kActivateApp, 1);
    ASSERT_TRUE(nav->tracker().timer().enabled());
    nav->stop();
    EXPECT_FALSE(nav->tracker().timer().enabled());
    EXPECT_FALSE(nav->window().showing());
}

class DesktopIconTrackingTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        nav->setLogSink([this](const std::string& text) {
            if (text == internalText("获取桌面图标失败！")) {
                iconFailures.push_back(text);
            }
        });
        shell.items(view) = {{"Recycle Bin", platform::Rect{20, 10, 95, 80}},
                             {"Computer", platform::Rect{20, 100, 95, 170}}};
        // The guide starts on the desktop: over the work area, at the icon, followed every
        // 400 ms.
        sim.simFiles().addFile("C:\\App\\Guide\\D.xml",
                               "<Guide ID=\"D\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                               "<Step ID=\"S\" FormID=\"F\" DesktopIcoNav=\"Computer\"/>"
                               "</GuideSteps></Guide>");
        ASSERT_TRUE(nav->parseConfig("", "Guide\\D.xml"));
        nav->start();
        ASSERT_EQ(nav->state().FrameRect, (platform::Box{0, 0, 1920, 1040}));
        ASSERT_EQ(nav->state().TargetRect, (platform::Box{20, 100, 75, 70}));
        ASSERT_TRUE(nav->tracker().timer().enabled());
        ASSERT_EQ(nav->tracker().timer().interval(), 400u);
    }
    void TearDown() override { nav->stop(); }

    platform::sim::SimShell& shell = sim.simShell();
    platform::sim::SimShellDesktop shellWindows = platform::sim::makeProgmanDesktop(shell);
    platform::WindowHandle view = shellWindows.listView;
    std::vector<std::string> iconFailures;
};

TEST_F(DesktopIconTrackingTest, TheOverlaySitsOnTheDesktopOwnedByTheIconsListView) {
    const platform::WindowHandle overlay = nav->window().handle();
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(sim.windows().owner(overlay), view);
    namespace style = platform::style;
    EXPECT_EQ(sim.windows().style(overlay), style::kPopup | style::kChild | style::kClipSiblings |
                                                style::kClipChildren | style::kSysMenu |
                                                style::kVisible);
    // A hung shell, the owner, never hears of its clicks.
    EXPECT_EQ(sim.windows().exStyle(overlay) & style::kExNoParentNotify, style::kExNoParentNotify);
    // As low as it goes: directly above the shell's window, which holds its owner.
    EXPECT_EQ(sim.desktop().zIndex(overlay) + 1, sim.desktop().zIndex(shellWindows.progman));
}

TEST_F(DesktopIconTrackingTest, AMovedIconIsFollowedWithinOneTick) {
    shell.items(view)[1].bounds = platform::Rect{300, 400, 375, 470};
    const std::int32_t redraws = nav->redrawRequests();
    sim.advance(400);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{300, 400, 75, 70}));
    EXPECT_GT(nav->redrawRequests(), redraws);
    EXPECT_EQ(sim.desktop().zIndex(nav->window().handle()) + 1,
              sim.desktop().zIndex(shellWindows.progman))
        << "still on the desktop";
    EXPECT_TRUE(iconFailures.empty());
}

TEST_F(DesktopIconTrackingTest, AWindowOnlyWhereTheBoxIsNotLeavesTheTrackingOn) {
    // The box hangs below and beside the icon, far from the frame's corner: a window in the
    // corner covers none of it.
    auto& other = sim.simScreen().addForm("Other", "TOther", 0, 0, 60, 60);
    other.setVisible(true);
    shell.items(view)[1].bounds = platform::Rect{300, 400, 375, 470};
    sim.advance(400);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{300, 400, 75, 70}));

    // Over the box, the same window stops it.
    other.moveTo(0, 0, 1920, 1040);
    shell.items(view)[1].bounds = platform::Rect{600, 500, 675, 570};
    sim.advance(400);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{300, 400, 75, 70}));
}

TEST_F(DesktopIconTrackingTest, ARenamedIconIsLoggedOnEveryTickAndTheHighlightStays) {
    shell.items(view)[1].caption = "This PC";
    sim.advance(800);
    EXPECT_EQ(iconFailures.size(), 2u);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{20, 100, 75, 70}));
    EXPECT_TRUE(nav->tracker().timer().enabled());
}

}  // namespace
}  // namespace guide::navigation::testing
