// The simulated window manager: forms of ours, styles and owners, z-order, focus and probes.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

// Records what a form of ours is told, and may move itself to the bottom like the overlay.
struct RecordingEvents : IFormEvents, IInputEvents {
    std::vector<WindowPos> positions;
    std::vector<std::uint32_t> messages;
    std::vector<std::string> seen;
    bool stayAtBottom = false;
    bool onMessage(Message& message) override {
        messages.push_back(message.msg);
        if (message.msg == msg::kEraseBackground) {
            message.result = 1;
            return true;
        }
        return false;
    }
    void onWindowPosChanging(WindowPos& pos) override {
        positions.push_back(pos);
        if (stayAtBottom) {
            pos.insertAfter = z::kBottom;
        }
    }
    void onShow() override { seen.push_back("show"); }
    void onMouseDown(MouseButton, std::uint32_t, Point client) override {
        seen.push_back("down " + std::to_string(client.x) + "," + std::to_string(client.y));
    }
    void onKeyDown(std::uint16_t& key, std::uint32_t shift) override {
        if (shift == shift::kAlt && key == 115) {
            key = 0;
        }
    }
};

TEST(SimScreen, IsFullHdWithATaskbar) {
    SimPlatform sim;
    EXPECT_EQ(sim.windows().screenSize(), (Point{1920, 1080}));
    EXPECT_EQ(sim.windows().workArea(), (Rect{0, 0, 1920, 1040}));
    EXPECT_EQ(sim.windows().windowFromPoint({5, 5}), sim.desktop().desktopWindow());
    EXPECT_EQ(sim.windows().windowFromPoint({1920, 5}), kNoWindow);
}

// A second monitor of 150 % right of the primary one and a third of 200 % below it: an area takes
// the monitor that shows most of it, the nearest one when it lies on none (the primary one where
// it shares as much with another), and an empty one the primary monitor.
TEST(SimScreen, AnAreaIsAtTheScaleOfTheMonitorThatShowsMostOfIt) {
    SimPlatform sim;
    sim.desktop().otherMonitors = {SimMonitor{Rect{1920, 0, 3840, 1080}, 144},
                                   SimMonitor{Rect{0, 1080, 1920, 2160}, 192}};
    struct Case {
        Rect area;
        std::int32_t dpi;
    };
    const Case cases[] = {
        {{100, 50, 740, 530}, 96},
        {{2000, 100, 2640, 580}, 144},
        {{1500, 100, 2140, 580}, 96},     // 420 pixels wide on the primary, 220 on the second
        {{1700, 100, 2340, 580}, 144},    // 220 on the primary, 420 on the second
        {{1600, 100, 2240, 580}, 96},     // as much on both
        {{100, 900, 740, 1380}, 192},     // 180 rows on the primary, 300 below
        {{4000, 200, 4300, 400}, 144},    // right of the second monitor
        {{300, 2500, 600, 2700}, 192},    // below the third
        {{-900, 100, -100, 400}, 96},     // left of the primary
        {{3500, 1300, 3600, 1400}, 144},  // nearer to the second than to the third
        {{}, 96},
        {{2000, 100, 2000, 580}, 96},  // empty, though it lies on the second monitor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim.windows().dpiAt(c.area), c.dpi) << c.area;
    }
    sim.desktop().dpi = 120;
    EXPECT_EQ(sim.windows().dpiAt(Rect{}), 120);
    EXPECT_EQ(sim.windows().dpiAt(Rect{1600, 100, 2240, 580}), 120);
}

// Windows tells a top-level window that a move took onto a monitor of another scale, once, with
// its size at that scale where it is; a child window, or a move on one monitor, hears nothing.
TEST(SimForms, AreToldOfAMoveOntoAMonitorOfAnotherScale) {
    SimPlatform sim;
    sim.desktop().otherMonitors = {SimMonitor{Rect{1920, 0, 3840, 1080}, 144}};
    struct Told : RecordingEvents {
        std::vector<std::pair<std::uintptr_t, Rect>> scales;
        bool onMessage(Message& message) override {
            if (message.msg == msg::kDpiChanged) {
                scales.emplace_back(message.wParam, *reinterpret_cast<const Rect*>(message.lParam));
            }
            return RecordingEvents::onMessage(message);
        }
    } events;
    auto form = sim.forms().createForm(FormParams{}, &events, &events);
    form->setBounds(100, 100, 400, 300);
    form->setBounds(1500, 100, 400, 300);
    EXPECT_TRUE(events.scales.empty());
    form->setBounds(1800, 100, 400, 300);
    form->setBounds(2000, 120, 400, 300);
    ASSERT_EQ(events.scales.size(), 1u);
    EXPECT_EQ(events.scales[0].first, 0x00900090u);
    EXPECT_EQ(events.scales[0].second, (Rect{1800, 100, 2400, 550}));
    form->setBounds(100, 100, 600, 450);
    ASSERT_EQ(events.scales.size(), 2u);
    EXPECT_EQ(events.scales[1].first, 0x00600060u);
    EXPECT_EQ(events.scales[1].second, (Rect{100, 100, 500, 400}));
}

// DestroyWindow takes the owned windows of its own thread with it; a window of another thread
// (the overlay over the shell's list view) only loses its owner link.
TEST(SimForms, GoWithTheirOwnerWhenOneThreadMadeBoth) {
    SimPlatform sim;
    RecordingEvents events;
    auto owner = sim.forms().createForm(FormParams{}, &events, &events);
    FormParams ownedParams;
    ownedParams.owner = owner->handle();
    auto owned = sim.forms().createForm(ownedParams, &events, &events);
    const WindowHandle ownedHandle = owned->handle();
    const ProcessId shellProcess = sim.simShell().startProcess(true);
    const WindowHandle shellWindow = sim.simShell().createWindow(shellProcess, "Progman", "");
    auto overShell = sim.forms().createForm(FormParams{}, &events, &events);
    sim.windows().setOwner(overShell->handle(), shellWindow);

    events.messages.clear();
    sim.desktop().destroyWindow(owner->handle());
    EXPECT_FALSE(sim.windows().isWindow(ownedHandle));
    // Each was told as it went.
    EXPECT_EQ(std::count(events.messages.begin(), events.messages.end(), msg::kDestroy), 2);
    EXPECT_FALSE(owned->showing());
    EXPECT_EQ(sim.windows().windowRect(ownedHandle), Rect{});
    sim.simShell().endProcess(shellProcess);
    EXPECT_TRUE(sim.windows().isWindow(overShell->handle()));
    EXPECT_EQ(sim.windows().owner(overShell->handle()), kNoWindow);
    // The forms whose windows went are still safe to destroy.
    owned.reset();
    owner.reset();
}

TEST(SimForms, AreCreatedHiddenWithTheirParamsAndToldAboutEveryChange) {
    SimPlatform sim;
    RecordingEvents events;
    FormParams params;
    params.exStyle = style::kExToolWindow;
    auto form = sim.forms().createForm(params, &events, &events);
    const WindowHandle h = form->handle();
    EXPECT_TRUE(sim.windows().isWindow(h));
    EXPECT_FALSE(sim.isVisible(h));
    EXPECT_EQ(sim.windows().style(h), style::kPopup);
    EXPECT_EQ(sim.windows().exStyle(h), style::kExToolWindow);
    EXPECT_EQ(sim.window(h)->classStyle, style::kClassSaveBits);

    form->show();
    form->setBounds(0, 0, 1920, 1080);
    EXPECT_TRUE(form->showing());
    EXPECT_TRUE(sim.isVisible(h));
    EXPECT_EQ(sim.windows().windowRect(h), (Rect{0, 0, 1920, 1080}));
    ASSERT_EQ(events.positions.size(), 2u);
    EXPECT_EQ(events.positions[1].cx, 1920);
    EXPECT_EQ(sim.sendMessage(h, msg::kEraseBackground), 1);

    form->hide();
    EXPECT_FALSE(sim.isVisible(h));
    EXPECT_EQ(events.seen, (std::vector<std::string>{"show"}));
    form.reset();
    EXPECT_FALSE(sim.windows().isWindow(h));
    EXPECT_EQ(sim.calls().count("form.destroy"), 1u);
}

TEST(SimZOrder, FollowsSetWindowPosAndTheFormMayChangeTheRequest) {
    SimPlatform sim;
    RecordingEvents a, b, c;
    auto fa = sim.forms().createForm({}, &a, nullptr);
    auto fb = sim.forms().createForm({}, &b, nullptr);
    auto fc = sim.forms().createForm({}, &c, nullptr);
    for (auto* f : {fa.get(), fb.get(), fc.get()}) {
        f->show();
    }
    const auto& z = sim.desktop().zOrder();
    auto expectOrder = [&](std::vector<WindowHandle> front) {
        std::vector<WindowHandle> actual;
        for (WindowHandle h : z) {
            if (h == fa->handle() || h == fb->handle() || h == fc->handle()) {
                actual.push_back(h);
            }
        }
        EXPECT_EQ(actual, front);
    };
    expectOrder({fc->handle(), fb->handle(), fa->handle()});
    sim.windows().setWindowPos(fc->handle(), z::kBottom, 0, 0, 0, 0, 0x13);
    expectOrder({fb->handle(), fa->handle(), fc->handle()});
    sim.windows().setWindowPos(fc->handle(), fb->handle(), 0, 0, 0, 0, 0x13);
    expectOrder({fb->handle(), fc->handle(), fa->handle()});
    sim.windows().setWindowPos(fa->handle(), z::kTopMost, 0, 0, 0, 0, 0x13);
    sim.windows().setWindowPos(fb->handle(), z::kTop, 0, 0, 0, 0, 0x13);
    expectOrder({fa->handle(), fb->handle(), fc->handle()});  // topmost stays above

    a.stayAtBottom = true;
    fa->bringToFront();
    expectOrder({fb->handle(), fc->handle(), fa->handle()});
    EXPECT_EQ(a.positions.back().insertAfter, z::kTop);  // what was asked, before the change
}

TEST(SimWindows, AnOwnedWindowNeverGoesBelowItsOwnersTopLevelWindow) {
    SimPlatform sim;
    auto owned = sim.forms().createForm({}, nullptr, nullptr);
    auto other = sim.forms().createForm({}, nullptr, nullptr);
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 400, 300);
    auto& list = host.addControl("List1", "TListView", 10, 10, 100, 100);
    const WindowHandle h = owned->handle();
    // Owned by a child window: the rule holds for the child's top-level window.
    sim.windows().setOwner(h, list.nativeWindow());
    sim.windows().setWindowPos(other->handle(), z::kBottom, 0, 0, 0, 0, 0x13);
    sim.windows().setWindowPos(h, z::kBottom, 0, 0, 0, 0, 0x13);
    const auto& order = sim.desktop().zOrder();
    const auto at = [&](WindowHandle w) { return std::find(order.begin(), order.end(), w); };
    EXPECT_EQ(at(h) + 1, at(host.nativeWindow())) << "directly above its owner";
    EXPECT_LT(at(h), at(other->handle()));
    sim.windows().setOwner(h, kNoWindow);
    sim.windows().setWindowPos(h, z::kBottom, 0, 0, 0, 0, 0x13);
    EXPECT_EQ(order.back(), h) << "without an owner it goes to the bottom";
}

TEST(SimWindows, StylesOwnersAndProbes) {
    SimPlatform sim;
    auto form = sim.forms().createForm({}, nullptr, nullptr);
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 100, 100, 400, 300);
    auto& edit = host.addControl("Edit1", "TEdit", 10, 20, 100, 25);
    const WindowHandle h = form->handle();
    sim.windows().setExStyle(h, sim.windows().exStyle(h) | style::kExLayered);
    EXPECT_EQ(sim.windows().exStyle(h), style::kExToolWindow | style::kExLayered);
    sim.windows().setOwner(h, host.nativeWindow());
    EXPECT_EQ(sim.windows().owner(h), host.nativeWindow());

    host.setVisible(true);
    EXPECT_EQ(sim.windows().windowFromPoint({115, 125}), edit.nativeWindow());
    EXPECT_EQ(sim.windows().windowFromPoint({105, 105}), host.nativeWindow());
    EXPECT_EQ(sim.windows().windowFromPoint({99, 105}), sim.desktop().desktopWindow());
    form->show();
    form->setBounds(0, 0, 1920, 1080);
    EXPECT_EQ(sim.windows().windowFromPoint({115, 125}), h);

    const auto calls = sim.calls().named("windows.setExStyle");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::int64_t>{static_cast<std::int64_t>(h),
                                                        style::kExToolWindow | style::kExLayered}));
}

TEST(SimFocus, ForegroundActiveAndFocusFollowRequests) {
    SimPlatform sim;
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 400, 300);
    auto& edit = host.addControl("Edit1", "TEdit", 10, 10, 100, 20);
    EXPECT_FALSE(sim.windows().setForegroundWindow(host.nativeWindow()));  // hidden
    host.setVisible(true);
    EXPECT_TRUE(sim.windows().setForegroundWindow(host.nativeWindow()));
    EXPECT_EQ(sim.foregroundWindow(), host.nativeWindow());
    sim.windows().setFocus(edit.nativeWindow());
    EXPECT_EQ(sim.focusWindow(), edit.nativeWindow());
    EXPECT_EQ(sim.windows().activeWindow(), host.nativeWindow());
    host.setVisible(false);
    EXPECT_EQ(sim.windows().activeWindow(), kNoWindow);
    EXPECT_EQ(sim.focusWindow(), kNoWindow);
}

TEST(SimInput, ReachesTheFormUnderTheCursorInClientCoordinates) {
    SimPlatform sim;
    RecordingEvents events;
    auto form = sim.forms().createForm({}, &events, &events);
    form->show();
    form->setBounds(100, 50, 300, 200);
    EXPECT_TRUE(sim.mouseDown({110, 70}));
    EXPECT_FALSE(sim.mouseDown({10, 10}));
    EXPECT_EQ(events.seen.back(), "down 10,20");
    EXPECT_EQ(sim.cursor(), (Point{10, 10}));
    sim.windows().setFocus(form->handle());
    EXPECT_EQ(sim.keyDown(115, shift::kAlt), 0);
    EXPECT_EQ(sim.keyDown(115, shift::kAlt | shift::kCtrl), 115);
}

}  // namespace
}  // namespace guide::platform::sim
