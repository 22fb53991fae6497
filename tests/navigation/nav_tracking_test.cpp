// The navigation object's tracking on the simulated desktop, end to end through the hooked host
// form and the virtual clock: the frame follows a moved form, minimising the application hides
// the overlay, activating the form again shows it.
#include "nav_fixture.h"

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
        nav->setTargetForm(host);
        nav->state().Running = true;
        nav->window().show();
    }
    SimHostForm* host = nullptr;
};

TEST_F(TrackingTest, AMovedFormIsFollowedOnTheNextTick) {
    // Two steps of a drag: the second one sees bounds that differ from the frame.
    host->moveTo(130, 60, 640, 480);
    host->moveTo(160, 70, 640, 480);
    const std::int32_t redraws = nav->redrawRequests();
    sim.advance(50);
    EXPECT_EQ(nav->state().FrameRect, (TNavRect{160, 70, 640, 480}));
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

}  // namespace
}  // namespace guide::navigation::testing
