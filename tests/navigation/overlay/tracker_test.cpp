// The tracking's decisions on the simulated desktop: the request bits a tick serves and their
// order, the desktop-icon path, the target form's position changes and the window probes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "navigation/guide/guide_elements.h"
#include "navigation/overlay/tracker.h"
#include "platform/sim/backend.h"

namespace guide::navigation {
namespace {

using platform::Rect;
using platform::sim::SimHostForm;
using platform::sim::SimPlatform;

// The guide side of the tracking: plain state, and every request it gets in the sim's call log,
// so that one log shows the guide's and the platform's steps in their order.
struct FakeGuide : ITrackedGuide {
    explicit FakeGuide(SimPlatform& sim) : sim(sim) {}
    bool running() const override { return Running; }
    platform::IHostForm* targetForm() const override { return TargetForm; }
    const std::string* desktopIcon() const override { return HasStep ? &Icon : nullptr; }
    platform::Box frameRect() const override { return FrameRect; }
    platform::Box targetRect() const override { return TargetRect; }
    void setTargetRect(const platform::Box& target) override {
        sim.calls().record("guide.setTargetRect",
                           {target.x, target.y, target.width, target.height});
        TargetRect = target;
    }
    Rect messageBoxContent() override { return MessageBox; }
    bool getDesktopIconRect(const std::string& caption, Rect& rect) override {
        sim.calls().record("guide.getDesktopIconRect", {}, caption);
        if (!IconFound) {
            return false;
        }
        rect = IconRect;
        return true;
    }
    void refresh() override { sim.calls().record("guide.refresh"); }
    void redrawOverlay() override { sim.calls().record("guide.redrawOverlay"); }
    void placeOnDesktop(bool attach) override {
        sim.calls().record("guide.placeOnDesktop", {attach});
        if (attach && Overlay != platform::kNoWindow) {
            sim.windows().setOwner(Overlay, DesktopView);
        }
    }
    void reattachTargetForm() override {
        sim.calls().record("guide.reattachTargetForm");
        if (FailReattach) {
            throw std::runtime_error("reattach failed");
        }
        FrameRect = platform::Box{TargetForm->left(), TargetForm->top(), TargetForm->width(),
                                  TargetForm->height()};
    }
    void stop() override {
        sim.calls().record("guide.stop");
        Running = false;
    }
    void log(const std::string& text) override { Logged.push_back(text); }

    SimPlatform& sim;
    bool Running = true;
    platform::IHostForm* TargetForm = nullptr;
    bool HasStep = true;
    std::string Icon = "回收站";
    bool IconFound = true;
    Rect IconRect{20, 30, 95, 100};
    platform::Box FrameRect{0, 0, 1920, 1040};
    platform::Box TargetRect{20, 30, 75, 70};
    Rect MessageBox{400, 300, 700, 500};
    bool FailReattach = false;
    std::vector<std::string> Logged;
    // What placeOnDesktop(true) hangs the overlay on, as the locator would find it.
    platform::WindowHandle Overlay = platform::kNoWindow;
    platform::WindowHandle DesktopView = platform::kNoWindow;
};

// The overlay window's events: its show is forwarded to whoever the test wants told, as the
// window manager tells the target form's hook while a tick shows the overlay.
struct OverlayEvents : IOverlayEvents {
    std::function<void()> shown;
    bool onOverlayMessage(platform::Message&) override { return false; }
    void onOverlayPosChanging(platform::WindowPos&) override {}
    void onOverlayOpening() override {}
    void onOverlayShown() override {
        if (shown) {
            shown();
        }
    }
    void onOverlayHidden() override {}
    void onOverlayMouseDown(platform::MouseButton, std::uint32_t, platform::Point) override {}
    void onOverlayMouseMove(std::uint32_t, platform::Point) override {}
    void onOverlayMouseUp(platform::MouseButton, std::uint32_t, platform::Point) override {}
};

class TrackerTest : public ::testing::Test {
  protected:
    void SetUp() override { sim.application().initialize(); }
    // Runs exactly one tick through the virtual clock.
    void tick() {
        tracker.timer().setEnabled(true);
        sim.advance(tracker.timer().interval());
    }
    std::vector<std::string> callNames(std::size_t from = 0) const {
        std::vector<std::string> names;
        const auto& all = const_cast<SimPlatform&>(sim).calls().all();
        for (std::size_t i = from; i < all.size(); ++i) {
            names.push_back(all[i].name);
        }
        return names;
    }
    std::size_t count(const char* name) { return sim.calls().count(name); }

    SimPlatform sim;
    OverlayEvents events;
    TOverlayWindow window{sim.forms(), sim.windows(), events};
    TOverlayWindow* overlay = &window;
    FakeGuide guide{sim};
    TTracker tracker{sim.timers(), sim.windows(), sim.application(), sim.screen(), window, guide};
};

TEST_F(TrackerTest, TheTimerStartsDisabledWithFiftyMilliseconds) {
    EXPECT_FALSE(tracker.timer().enabled());
    EXPECT_EQ(tracker.timer().interval(), 50u);
    EXPECT_EQ(tracker.tag(), 0);
}

// The desktop-icon path: no target form. The overlay hangs on the shell's list view.
class DesktopTrackingTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        overlay->show();
        tracker.timer().setInterval(400);
        shell = platform::sim::makeProgmanDesktop(sim.simShell());
        // A desktop stays at the bottom, below the overlay.
        sim.windows().setWindowPos(shell.progman, platform::z::kBottom, 0, 0, 0, 0, 0x13);
        guide.Overlay = overlay->handle();
        guide.DesktopView = shell.listView;
        guide.placeOnDesktop(true);
    }
    platform::sim::SimShellDesktop shell;
};

TEST_F(DesktopTrackingTest, AMovedIconMovesTheTargetRedrawsAndStaysOnTheDesktop) {
    guide.IconRect = Rect{120, 230, 195, 300};
    sim.calls().clear();
    tick();
    EXPECT_EQ(guide.TargetRect, (platform::Box{120, 230, 75, 70}));
    const auto names = callNames();
    const auto at = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(at("guide.getDesktopIconRect"), at("guide.setTargetRect"));
    EXPECT_LT(at("guide.setTargetRect"), at("guide.refresh"));
    EXPECT_LT(at("guide.refresh"), at("guide.placeOnDesktop"));
    EXPECT_EQ(sim.calls().named("guide.placeOnDesktop").at(0).args, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(sim.calls().named("guide.getDesktopIconRect").at(0).text, "回收站");
    EXPECT_TRUE(guide.Logged.empty());
    // The timer keeps running every 400 ms for as long as the guide runs.
    EXPECT_TRUE(tracker.timer().enabled());
    sim.advance(400);
    EXPECT_EQ(count("guide.getDesktopIconRect"), 2u);
}

TEST_F(DesktopTrackingTest, WhatTheTickDoesWithTheIcon) {
    const std::string failed = internalText("获取桌面图标失败！");
    struct Case {
        const char* what;
        bool running;
        bool hasStep;
        bool found;
        Rect icon;
        bool coverCorner;
        std::size_t lookups;
        bool moved;
        bool logged;
    };
    const Case cases[] = {
        {"unchanged place", true, true, true, Rect{20, 30, 95, 100}, false, 1, false, false},
        {"only a new size", true, true, true, Rect{20, 30, 200, 200}, false, 1, false, false},
        {"new left only", true, true, true, Rect{21, 30, 96, 100}, false, 1, true, false},
        {"icon not found", true, true, false, Rect{}, false, 1, false, true},
        {"no step on screen", true, false, true, Rect{}, false, 0, false, true},
        {"message box covered", true, true, true, Rect{500, 500, 575, 570}, true, 0, false, false},
        {"not running", false, true, true, Rect{500, 500, 575, 570}, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guide.Running = c.running;
        guide.HasStep = c.hasStep;
        guide.IconFound = c.found;
        guide.IconRect = c.icon;
        guide.TargetRect = platform::Box{20, 30, 75, 70};
        guide.Logged.clear();
        // Another program's window over the bottom right corner of the message box.
        auto& other = sim.simScreen().addForm("Other", "TOther", 650, 450, 100, 100);
        other.setVisible(c.coverCorner);
        if (c.coverCorner) {
            sim.windows().setWindowPos(other.nativeWindow(), platform::z::kTop, 0, 0, 0, 0, 0x13);
        }
        sim.calls().clear();
        tick();
        EXPECT_EQ(count("guide.getDesktopIconRect"), c.lookups);
        EXPECT_EQ(count("guide.refresh"), c.moved ? 1u : 0u);
        EXPECT_EQ(guide.TargetRect != (platform::Box{20, 30, 75, 70}), c.moved);
        EXPECT_EQ(guide.Logged,
                  c.logged ? std::vector<std::string>{failed} : std::vector<std::string>{});
        EXPECT_TRUE(tracker.timer().enabled());
        sim.simScreen().freeForm(other);
    }
}

// The icon is on the screen, the target in the frame: with the taskbar at the top or the left
// the frame starts there, and the target is the icon less the frame's corner.
TEST_F(DesktopTrackingTest, TheTargetIsTheIconInTheFrame) {
    guide.FrameRect = platform::Box{80, 60, 1840, 1020};
    guide.IconRect = Rect{120, 90, 195, 160};
    guide.TargetRect = platform::Box{120, 90, 75, 70};  // where the screen rectangle would put it
    tick();
    EXPECT_EQ(guide.TargetRect, (platform::Box{40, 30, 75, 70}));
    sim.calls().clear();
    tick();
    EXPECT_EQ(count("guide.refresh"), 0u) << "the icon did not move";
}

// The shell ends and a new one starts: its desktop comes up in front and covers the box, yet
// the tracking notices the view it hung on is gone, finds the icon in the new one (after
// ticks without any shell) and hangs the overlay on it.
TEST_F(DesktopTrackingTest, ARestartedShellIsFoundAgainWhateverCoversTheBox) {
    tick();
    sim.simShell().endProcess(shell.process);
    EXPECT_EQ(sim.windows().owner(overlay->handle()), platform::kNoWindow);
    guide.IconFound = false;
    guide.Logged.clear();
    tick();
    tick();
    EXPECT_EQ(guide.Logged.size(), 2u);
    EXPECT_TRUE(tracker.timer().enabled());

    const auto restarted = platform::sim::makeProgmanDesktop(sim.simShell());
    ASSERT_FALSE(tracker.isMessageBoxUncovered()) << "the new desktop is in front";
    guide.DesktopView = restarted.listView;
    guide.IconFound = true;
    guide.IconRect = Rect{20, 130, 95, 200};
    sim.calls().clear();
    tick();
    EXPECT_EQ(guide.TargetRect, (platform::Box{20, 130, 75, 70}));
    EXPECT_EQ(count("guide.refresh"), 1u);
    EXPECT_EQ(sim.windows().owner(overlay->handle()), restarted.listView);
    // Found again, in the same place: every later tick is an ordinary one.
    guide.IconRect = Rect{20, 30, 95, 100};
    guide.TargetRect = platform::Box{20, 30, 75, 70};
    sim.calls().clear();
    tick();
    EXPECT_EQ(count("guide.refresh"), 0u);
}

TEST_F(DesktopTrackingTest, TheMessageBoxProbeLooksAtAllFourCornersInTheFrame) {
    guide.FrameRect = platform::Box{10, 20, 1800, 1000};
    sim.calls().clear();
    EXPECT_TRUE(tracker.isMessageBoxUncovered());
    std::vector<std::vector<std::int64_t>> probed;
    for (const auto& call : sim.calls().named("windows.windowFromPoint")) {
        probed.push_back(call.args);
    }
    const std::vector<std::vector<std::int64_t>> corners = {
        {410, 320}, {710, 320}, {410, 520}, {710, 520}};
    EXPECT_EQ(probed, corners);

    // A miss at the first corner still probes the other three.
    auto& other = sim.simScreen().addForm("Other", "TOther", 400, 310, 20, 20);
    other.setVisible(true);
    sim.windows().setWindowPos(other.nativeWindow(), platform::z::kTop, 0, 0, 0, 0, 0x13);
    sim.calls().clear();
    EXPECT_FALSE(tracker.isMessageBoxUncovered());
    EXPECT_EQ(count("windows.windowFromPoint"), 4u);
}

// The target-form path.
class FormTrackingTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        host = &sim.simScreen().addForm("MainForm", "TMainForm", 100, 50, 640, 480);
        host->setVisible(true);
        guide.TargetForm = host;
        guide.FrameRect = platform::Box{100, 50, 640, 480};
        host->setWindowProc([this, own = host->ownWindowProc()](platform::Message& message) {
            own(message);
            if (message.msg == platform::msg::kWindowPosChanging && message.lParam != 0) {
                tracker.onTargetPosChanging(
                    *reinterpret_cast<platform::WindowPos*>(message.lParam));
            }
        });
    }
    void activateHost() { sim.windows().setForegroundWindow(host->nativeWindow()); }
    // A visible window of another program, on top; it covers nothing when rect is empty.
    platform::WindowHandle foreignWindow(Rect rect = {}) {
        const platform::WindowHandle window = sim.desktop().createWindow("Foreign");
        sim.desktop().window(window)->rect = rect;
        sim.desktop().setVisible(window, true);
        return window;
    }
    void activateForeign() { sim.windows().setForegroundWindow(foreignWindow()); }
    // Sets the Tag to exactly these bits (it is empty), with the timer disabled.
    void setTag(std::int32_t bits) {
        ASSERT_EQ(tracker.tag(), 0);
        tracker.request(bits);
        tracker.timer().setEnabled(false);
    }
    SimHostForm* host = nullptr;
};

TEST_F(FormTrackingTest, EachRequestIsServedInTheSpecifiedOrder) {
    activateHost();
    setTag(track::kReshow | track::kCheckActive | track::kRereadBounds);
    sim.calls().clear();
    tick();
    const auto names = callNames();
    const auto at = [&](const char* name, std::size_t from = 0) {
        return std::find(names.begin() + static_cast<std::ptrdiff_t>(from), names.end(), name) -
               names.begin();
    };
    // Bit 2: shown over the target, raised, the target form focused.
    const auto shown = at("form.show");
    EXPECT_LT(shown, at("form.bringToFront"));
    EXPECT_LT(at("form.bringToFront"), at("windows.setFocus"));
    // Bit 4 after it: it asks who is active, then nothing more is to be done (already shown).
    const auto checked = at("windows.activeWindow", at("windows.setFocus"));
    EXPECT_LT(checked, at("guide.reattachTargetForm"));
    // Bit 8 last: re-read the bounds, then redraw.
    EXPECT_LT(at("guide.reattachTargetForm"), at("guide.redrawOverlay"));
    EXPECT_TRUE(overlay->showing());
    EXPECT_EQ(tracker.tag(), 0) << "2, 4 and 8 served, 0x100 gone";
    EXPECT_FALSE(tracker.timer().enabled());
}

// The request is served once: a frame that moved or changed its size lays the text out again
// on the moved box; later ticks do not re-read unless asked again.
TEST_F(FormTrackingTest, TheRereadRequestIsServedOnceAndAMovedFrameLaysTheTextOut) {
    setTag(track::kRereadBounds);
    host->moveTo(300, 200, 640, 480);
    tracker.timer().setEnabled(false);
    sim.calls().clear();
    tick();
    EXPECT_EQ(guide.FrameRect, (platform::Box{300, 200, 640, 480}));
    EXPECT_EQ(count("guide.refresh"), 1u);
    EXPECT_EQ(count("guide.redrawOverlay"), 0u);
    EXPECT_EQ(tracker.tag() & track::kRereadBounds, 0);
    tick();
    EXPECT_EQ(count("guide.reattachTargetForm"), 1u);

    // Asked again with nothing changed: re-read, and only redrawn.
    tracker.request(track::kRereadBounds);
    tick();
    EXPECT_EQ(count("guide.reattachTargetForm"), 2u);
    EXPECT_EQ(count("guide.refresh"), 1u);
    EXPECT_EQ(count("guide.redrawOverlay"), 1u);
}

// One programmatic move or resize (a single SetWindowPos) is followed: the request's bounds, not
// the ones the form still has while it is told, are compared with the frame.
TEST_F(FormTrackingTest, ASingleSetWindowPosIsFollowed) {
    guide.FrameRect = platform::Box{100, 50, 640, 480};
    sim.windows().setWindowPos(host->nativeWindow(), platform::kNoWindow, 400, 300, 0, 0,
                               platform::swp::kNoSize | platform::swp::kNoZOrder);
    EXPECT_EQ(tracker.tag() & track::kRereadBounds, track::kRereadBounds);
    tracker.timer().setEnabled(false);
    tick();
    EXPECT_EQ(guide.FrameRect, (platform::Box{400, 300, 640, 480}));
    sim.windows().setWindowPos(host->nativeWindow(), platform::kNoWindow, 0, 0, 800, 600,
                               platform::swp::kNoMove | platform::swp::kNoZOrder);
    tracker.timer().setEnabled(false);
    tick();
    EXPECT_EQ(guide.FrameRect, (platform::Box{400, 300, 800, 600}));
    // A change of z-order alone asks for nothing to be re-read.
    sim.windows().setWindowPos(host->nativeWindow(), platform::z::kTop, 0, 0, 0, 0,
                               platform::swp::kNoMove | platform::swp::kNoSize);
    EXPECT_EQ(tracker.tag() & track::kRereadBounds, 0);
}

TEST_F(FormTrackingTest, AReshowThatCannotHappenYetIsTriedOnEveryTick) {
    activateForeign();
    setTag(track::kReshow);
    tick();
    EXPECT_FALSE(overlay->showing());
    EXPECT_EQ(tracker.tag(), track::kReshow);
    EXPECT_TRUE(tracker.timer().enabled()) << "the request stays and the timer runs on";
    sim.advance(50);
    EXPECT_EQ(tracker.tag(), track::kReshow);
    activateHost();
    sim.advance(50);
    EXPECT_TRUE(overlay->showing());
    EXPECT_EQ(sim.focusWindow(), host->nativeWindow());
    EXPECT_EQ(tracker.tag(), 0);
    EXPECT_FALSE(tracker.timer().enabled());
}

TEST_F(FormTrackingTest, TheActivityCheckShowsOrHidesTheOverlay) {
    struct Case {
        const char* what;
        bool running;
        bool hostActive;  // else another program's window is active
        bool minimized;
        bool shownBefore;
        bool frameCovered;  // another program's window over every probe point
        bool reshown;
        bool shownAfter;
    };
    const Case cases[] = {
        {"active, frame covered: reshown", true, true, false, true, true, true, true},
        {"active, frame covered, minimised: the reshow fails, nothing hidden", true, true, true,
         true, true, false, true},
        {"minimised: hidden", true, false, true, true, false, false, false},
        {"minimised while active and the frame visible: hidden", true, true, true, true, false,
         false, false},
        {"hidden and active again: shown", true, true, false, false, false, true, true},
        {"hidden, another program active: stays hidden", true, false, false, false, false, false,
         false},
        {"not running: nothing", false, false, true, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guide.Running = c.running;
        if (c.shownBefore) {
            overlay->show();
        } else {
            overlay->hide();
        }
        if (c.hostActive) {
            activateHost();
        } else {
            activateForeign();
        }
        const platform::WindowHandle cover =
            c.frameCovered ? foreignWindow(Rect{0, 0, 1920, 1080}) : platform::kNoWindow;
        sim.simApplication().setMinimized(c.minimized);
        setTag(track::kCheckActive);
        sim.calls().clear();
        tick();
        EXPECT_EQ(count("form.bringToFront"), c.reshown ? 1u : 0u);
        EXPECT_EQ(overlay->showing(), c.shownAfter);
        EXPECT_EQ(tracker.tag(), 0);
        sim.simApplication().setMinimized(false);
        sim.desktop().destroyWindow(cover);
    }
}

// A re-read that fails keeps its request.
TEST_F(FormTrackingTest, TheRunningBitIsClearedWhenATickFails) {
    setTag(track::kRereadBounds);
    guide.FailReattach = true;
    EXPECT_THROW(tracker.trackTimerTick(), std::runtime_error);
    EXPECT_EQ(tracker.tag(), track::kRereadBounds);
}

TEST_F(FormTrackingTest, AReshowWithoutTargetFormStopsTheGuide) {
    guide.TargetForm = nullptr;
    EXPECT_FALSE(tracker.reshowOverTarget());
    EXPECT_EQ(count("guide.stop"), 1u);
    guide.TargetForm = host;
    EXPECT_TRUE(tracker.reshowOverTarget()) << "not running: nothing to show";
    EXPECT_FALSE(overlay->showing());
}

TEST_F(FormTrackingTest, TheTicksOwnShowingDoesNotReArmTheReshow) {
    // The activity check shows the overlay; the window manager tells the target form's hook
    // while another program's window hides the frame, which outside a tick asks for a reshow.
    platform::WindowHandle cover = platform::kNoWindow;
    events.shown = [&] {
        cover = foreignWindow(Rect{0, 0, 1920, 1080});
        platform::WindowPos pos{host->nativeWindow(), platform::kNoWindow, 0, 0, 0, 0, 0x13};
        tracker.onTargetPosChanging(pos);
    };
    activateHost();
    setTag(track::kCheckActive);
    tick();
    EXPECT_TRUE(overlay->showing());
    EXPECT_EQ(tracker.tag(), track::kCheckActive) << "inside the tick: no reshow asked";

    // The tick raised the overlay over the cover; the cover comes back on top.
    sim.windows().setWindowPos(cover, platform::z::kTop, 0, 0, 0, 0, 0x13);
    platform::WindowPos pos{host->nativeWindow(), platform::kNoWindow, 0, 0, 0, 0, 0x13};
    tracker.onTargetPosChanging(pos);
    EXPECT_EQ(tracker.tag(), track::kCheckActive | track::kReshow) << "outside a tick: asked";
    sim.desktop().destroyWindow(cover);
}

TEST_F(FormTrackingTest, PositionChangesAskForWhatTheyNeed) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool frameVisible;
        std::int32_t tag;
        bool belowOverlay;
    };
    // Every request here keeps the form's bounds (100, 50, 640, 480); one that changes them also
    // asks for them to be re-read (the frame out of sight differs from them).
    const Case cases[] = {
        {"plain move, frame visible", 0x0015, true, track::kCheckActive, true},
        {"resized in place", 0x0204, true, track::kCheckActive | track::kRereadBounds, true},
        {"maximised or restored", 0x8020, true, track::kCheckActive | track::kRereadBounds, true},
        {"other bits beside 0x204", 0x0214, true, track::kCheckActive, true},
        {"frame out of sight", 0x0015, false, track::kCheckActive | track::kReshow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTracker fresh{sim.timers(), sim.windows(), sim.application(), sim.screen(), window, guide};
        guide.FrameRect =
            c.frameVisible ? platform::Box{100, 50, 640, 480} : platform::Box{5000, 0, 9, 9};
        platform::WindowPos pos{
            host->nativeWindow(), platform::kNoWindow, 100, 50, 640, 480, c.flags};
        fresh.onTargetPosChanging(pos);
        const std::int32_t bounds = c.frameVisible ? 0 : track::kRereadBounds;
        EXPECT_EQ(fresh.tag(), c.tag | bounds);
        EXPECT_EQ(pos.insertAfter == overlay->handle(), c.belowOverlay);
        EXPECT_EQ(pos.flags, c.flags) << "the flags are only read";
        EXPECT_TRUE(fresh.timer().enabled());
    }
}

TEST_F(FormTrackingTest, TheFrameProbeStopsAtTheFirstHitInItsOrder) {
    // The probe points of the frame (100, 50, 640, 480): (102, 52), (738, 52), (102, 528),
    // (738, 528). Another program's window covers the screen; one window is raised above it.
    overlay->show();
    auto& ours = sim.simScreen().addForm("Ours", "TOurs", 0, 0, 0, 0);
    ours.setVisible(true);
    sim.desktop().setVisible(sim.application().handle(), true);
    struct Case {
        const char* what;
        platform::WindowHandle window;  // none: nothing raised
        Rect rect;
        bool visible;
        std::size_t probes;
    };
    const Case cases[] = {
        {"the target form, first point", host->nativeWindow(), Rect{100, 50, 740, 530}, true, 1},
        {"the overlay at the second point", overlay->handle(), Rect{735, 50, 741, 56}, true, 2},
        {"the application window at the third", sim.application().handle(),
         Rect{100, 525, 106, 531}, true, 3},
        {"another form of ours at the fourth", ours.nativeWindow(), Rect{735, 525, 741, 531}, true,
         4},
        {"nothing of ours", platform::kNoWindow, Rect{}, false, 4},
    };
    const platform::WindowHandle foreign = foreignWindow(Rect{0, 0, 1920, 1080});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.windows().setWindowPos(foreign, platform::z::kTop, 0, 0, 0, 0, 0x13);
        if (c.window != platform::kNoWindow) {
            sim.desktop().window(c.window)->rect = c.rect;
            sim.windows().setWindowPos(c.window, platform::z::kTop, 0, 0, 0, 0, 0x13);
        }
        sim.calls().clear();
        EXPECT_EQ(tracker.isFrameVisible(), c.visible);
        EXPECT_EQ(count("windows.windowFromPoint"), c.probes);
    }
    guide.Running = false;
    EXPECT_FALSE(tracker.isFrameVisible());
}

TEST_F(FormTrackingTest, OnlyAShowingFormOfOursCountsAsActive) {
    EXPECT_FALSE(tracker.isOwnFormActive()) << "nothing active";
    activateHost();
    EXPECT_TRUE(tracker.isOwnFormActive());
    host->setVisible(false);
    EXPECT_FALSE(tracker.isOwnFormActive()) << "the form is hidden";
    host->setVisible(true);
    auto& other = sim.simScreen().addForm("Other", "TOther", 1500, 900, 50, 50);
    other.setVisible(true);
    sim.windows().setForegroundWindow(other.nativeWindow());
    EXPECT_TRUE(tracker.isOwnFormActive()) << "another form of this application";
    activateForeign();
    EXPECT_FALSE(tracker.isOwnFormActive()) << "another program's window";
}

}  // namespace
}  // namespace guide::navigation
