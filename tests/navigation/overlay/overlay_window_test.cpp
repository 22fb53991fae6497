// The overlay window on the simulated desktop: each show covers the screen, and the window is
// never seen before its first picture is on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "navigation/overlay/overlay_window.h"
#include "platform/sim/backend.h"

namespace guide::navigation {
namespace {

using platform::sim::SimPlatform;

// What the window tells, each event with what the window is at that moment.
struct RecordedEvents : IOverlayEvents {
    explicit RecordedEvents(SimPlatform& sim) : sim(sim) {}
    bool onOverlayMessage(platform::Message&) override { return false; }
    void onOverlayPosChanging(platform::WindowPos&) override {}
    void onOverlayOpening() override {
        told("opening");
        if (whileOpening) {
            whileOpening();
        }
    }
    void onOverlayShown() override { told("shown"); }
    void onOverlayHidden() override { told("hidden"); }
    void onOverlayMouseDown(platform::MouseButton, std::uint32_t, platform::Point) override {}
    void onOverlayMouseMove(std::uint32_t, platform::Point) override {}
    void onOverlayMouseUp(platform::MouseButton, std::uint32_t, platform::Point) override {}

    void told(const std::string& event) {
        const platform::Rect bounds = sim.windows().windowRect(window->handle());
        seen.push_back(event + (sim.isVisible(window->handle()) ? " visible " : " hidden ") +
                       std::to_string(bounds.width()) + "x" + std::to_string(bounds.height()) +
                       (window->drawable() ? " drawable" : ""));
    }

    SimPlatform& sim;
    TOverlayWindow* window = nullptr;
    std::function<void()> whileOpening;
    std::vector<std::string> seen;
};

class OverlayWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sim.application().initialize();
        events.window = &window;
    }

    SimPlatform sim;
    RecordedEvents events{sim};
    TOverlayWindow window{sim.forms(), sim.windows(), events};
};

TEST_F(OverlayWindowTest, TheFirstPictureGoesOnTheHiddenWindowAtTheScreensSize) {
    window.show();
    const std::vector<std::string> expected = {"opening hidden 1920x1080 drawable",
                                               "shown visible 1920x1080 drawable"};
    EXPECT_EQ(events.seen, expected);
    EXPECT_TRUE(window.showing());
    // A second show of a shown window changes nothing.
    window.show();
    EXPECT_EQ(events.seen.size(), 2u);
}

TEST_F(OverlayWindowTest, AShowAskedForWhileOpeningIsThatOne) {
    events.whileOpening = [&] { window.show(); };
    window.show();
    const std::vector<std::string> expected = {"opening hidden 1920x1080 drawable",
                                               "shown visible 1920x1080 drawable"};
    EXPECT_EQ(events.seen, expected);
    EXPECT_EQ(sim.calls().count("form.show"), 1u);
}

TEST_F(OverlayWindowTest, AHideWhileOpeningLeavesItHidden) {
    events.whileOpening = [&] { window.hide(); };
    window.show();
    const std::vector<std::string> expected = {"opening hidden 1920x1080 drawable",
                                               "hidden hidden 1920x1080"};
    EXPECT_EQ(events.seen, expected);
    EXPECT_FALSE(window.showing());
    EXPECT_FALSE(window.drawable());
    // The next show opens it again.
    events.whileOpening = nullptr;
    window.show();
    EXPECT_TRUE(window.showing());
}

}  // namespace
}  // namespace guide::navigation
