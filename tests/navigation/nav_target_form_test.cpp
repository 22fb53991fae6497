// Attaching to a host form, its hooked window procedure, and what happens when it is freed.
#include "nav_fixture.h"

namespace guide::navigation::testing {
namespace {

using platform::sim::SimHostForm;
namespace msg = platform::msg;

class TargetFormTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        host = &sim.simScreen().addForm("MainForm", "TMainForm", 100, 50, 640, 480);
        host->setVisible(true);
    }
    SimHostForm* host = nullptr;
};

TEST_F(TargetFormTest, AttachingTakesTheBoundsOwnsTheOverlayAndHooksTheProcedure) {
    nav->setTargetForm(host);
    EXPECT_EQ(nav->state().TargetForm, host);
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{100, 50, 640, 480}));
    EXPECT_EQ(sim.windows().owner(nav->window().handle()), host->nativeWindow());
    EXPECT_EQ(host->freeNotificationSinks().size(), 1u);

    // The form's own procedure still gets every message first; activation asks the tracking.
    sim.sendMessage(host->nativeWindow(), msg::kActivateApp, 1);
    EXPECT_EQ(host->receivedMessages().size(), 1u);
    EXPECT_EQ(nav->tracker().tag(), track::kCheckActive);
    EXPECT_TRUE(nav->tracker().timer().enabled());
}

TEST_F(TargetFormTest, AttachingAgainNeverStacksTheHook) {
    nav->setTargetForm(host);
    host->moveTo(120, 60, 640, 480);
    nav->setTargetForm(host);
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{120, 60, 640, 480}));
    const std::size_t before = host->receivedMessages().size();
    sim.sendMessage(host->nativeWindow(), msg::kUser);
    EXPECT_EQ(host->receivedMessages().size(), before + 1) << "one procedure, called once";
    EXPECT_EQ(host->freeNotificationSinks().size(), 1u);
}

TEST_F(TargetFormTest, DetachingGivesTheProcedureBack) {
    nav->setTargetForm(host);
    nav->setTargetForm(nullptr);
    EXPECT_EQ(nav->state().TargetForm, nullptr);
    EXPECT_TRUE(host->freeNotificationSinks().empty());
    EXPECT_EQ(sim.windows().owner(nav->window().handle()), platform::kNoWindow);
    sim.sendMessage(host->nativeWindow(), msg::kActivateApp, 1);
    EXPECT_EQ(nav->tracker().tag(), 0);
    EXPECT_FALSE(nav->tracker().timer().enabled());
    EXPECT_EQ(host->receivedMessages().size(), 1u);
}

TEST_F(TargetFormTest, MovingTheFormWhileRunningAsksToRereadItsBounds) {
    nav->showOnForm(host);
    // The form is told before it moves: the move it is told of is what asks.
    host->moveTo(300, 200, 640, 480);
    EXPECT_EQ(nav->tracker().tag(), track::kCheckActive | track::kRereadBounds);
    EXPECT_TRUE(nav->tracker().timer().enabled());
    // A change before the tick still differs from the frame; and the form goes directly below
    // the overlay.
    sim.windows().setWindowPos(host->nativeWindow(), platform::z::kTop, 0, 0, 0, 0,
                               platform::swp::kNoMove | platform::swp::kNoSize);
    EXPECT_EQ(nav->tracker().tag(), track::kCheckActive | track::kRereadBounds);
    EXPECT_EQ(sim.desktop().zIndex(host->nativeWindow()),
              sim.desktop().zIndex(nav->window().handle()) + 1);
}

struct FlagCase {
    std::uint32_t flags;
    bool rereads;
    friend std::ostream& operator<<(std::ostream& out, const FlagCase& c) {
        return out << std::hex << c.flags << std::dec;
    }
};

class TargetFormFlags : public TargetFormTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(TargetFormFlags, ResizesInPlaceAndFrameChangesAskToRereadTheBounds) {
    nav->showOnForm(host);
    sim.windows().setWindowPos(host->nativeWindow(), platform::kNoWindow, 100, 50, 640, 480,
                               GetParam().flags);
    EXPECT_EQ((nav->tracker().tag() & track::kRereadBounds) != 0, GetParam().rereads);
}

INSTANTIATE_TEST_SUITE_P(Flags, TargetFormFlags,
                         ::testing::Values(FlagCase{0x204, true}, FlagCase{0x8020, true},
                                           FlagCase{0x214, false}, FlagCase{0x0020, false}));

TEST_F(TargetFormTest, WhileNotRunningMovesAskForNothing) {
    nav->setTargetForm(host);
    host->moveTo(300, 200, 640, 480);
    EXPECT_EQ(nav->tracker().tag(), 0);
}

TEST_F(TargetFormTest, FreeingTheTargetFormDetachesAndStops) {
    struct AfterNavigation : platform::IFreeNotificationSink {
        platform::sim::SimPlatform* sim = nullptr;
        TFunNavigation* nav = nullptr;
        bool procedureBack = false;
        void onFormFreed(platform::IHostForm& form) override {
            // By now the navigation object has given the procedure back.
            const std::int32_t tag = nav->tracker().tag();
            sim->sendMessage(form.nativeWindow(), msg::kActivateApp, 1);
            procedureBack = nav->tracker().tag() == tag;
        }
    } after;
    after.sim = &sim;
    after.nav = nav.get();
    nav->showOnForm(host);
    host->addFreeNotification(after);
    ASSERT_TRUE(loadGuide("G"));
    const std::size_t removals = sim.calls().count("host.removeFreeNotification");

    sim.simScreen().freeForm(*host);
    EXPECT_TRUE(after.procedureBack);
    EXPECT_EQ(sim.calls().count("host.removeFreeNotification"), removals)
        << "the form drops its notifications itself";
    EXPECT_EQ(nav->state().TargetForm, nullptr);
    EXPECT_FALSE(nav->isRunning());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_EQ(sim.windows().owner(nav->window().handle()), platform::kNoWindow);
}

// Windows destroys a form's owned windows with it, the overlay too: the guide on it ends, and the
// next form gets an overlay of its own that shows, is owned by it and is what the probes find.
TEST_F(TargetFormTest, AFormThatTookTheOverlayAlongLeavesANewOneForTheNextForm) {
    nav->showOnForm(host);
    const platform::WindowHandle first = nav->window().handle();
    sim.desktop().destroyWindow(host->nativeWindow());
    EXPECT_FALSE(sim.windows().isWindow(first)) << "gone with its owner";
    EXPECT_FALSE(nav->isRunning());

    SimHostForm& next = sim.simScreen().addForm("NextForm", "TNextForm", 200, 100, 500, 400);
    next.setVisible(true);
    nav->showOnForm(&next);
    const platform::WindowHandle overlay = nav->window().handle();
    ASSERT_TRUE(sim.windows().isWindow(overlay));
    EXPECT_TRUE(nav->isRunning());
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(sim.windows().owner(overlay), next.nativeWindow());
    EXPECT_EQ(sim.windows().exStyle(overlay) &
                  (platform::style::kExLayered | platform::style::kExNoActivate),
              platform::style::kExLayered | platform::style::kExNoActivate);
    EXPECT_EQ(sim.desktop().windowFromPoint({300, 200}), overlay);
    nav->stop();
}

TEST_F(TargetFormTest, FreeingAFormLeftBeforeChangesNothing) {
    auto& other = sim.simScreen().addForm("Other", "TOther", 0, 0, 10, 10);
    nav->setTargetForm(&other);
    nav->showOnForm(host);
    sim.simScreen().freeForm(other);
    EXPECT_EQ(nav->state().TargetForm, host);
    EXPECT_TRUE(nav->isRunning());
}

TEST_F(TargetFormTest, AFormWithoutProcedureIsStillLetGo) {
    host->setWindowProc({});
    nav->setTargetForm(host);
    nav->setTargetForm(nullptr);
    EXPECT_TRUE(host->freeNotificationSinks().empty());
    EXPECT_FALSE(host->windowProc()) << "its own (empty) procedure is back";
    nav->setTargetForm(host);
    nav.reset();
    EXPECT_TRUE(host->freeNotificationSinks().empty());
    sim.simScreen().freeForm(*host);
}

}  // namespace
}  // namespace guide::navigation::testing
