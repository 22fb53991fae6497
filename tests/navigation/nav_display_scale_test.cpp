// The navigation object at the display's scale of the simulated screen: the guide's light areas,
// message box and buttons grow with it, the shell's icons and a host's light area are screen
// pixels and stay, and a change of scale told to the overlay lays the step out again.
#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

const std::string kFace = form("F", {"ACPreView", "ACNext"});

std::string step(const std::string& id, const std::string& attributes) {
    return "<Step ID=\"" + id + "\" FormID=\"F\" " + attributes + "><Content Title=\"" + id +
           "\">Text of " + id + "</Content></Step>";
}

const std::string kSteps =
    step("Bin", "DesktopIcoNav=\"Recycle Bin\"") +
    step("Area", "LightArea=\"10,20,100,50\" VerAlign=\"VATop\" HorAlign=\"HALeft\"");

class DisplayScaleTest : public SequencingTest, public ::testing::WithParamInterface<std::int32_t> {
  protected:
    TDisplayScale scale() const { return TDisplayScale{GetParam()}; }
    const TButtonState& button(const std::string& action) const {
        for (const auto& b : nav->buttons().list()) {
            if (b->Action == action) {
                return *b;
            }
        }
        throw std::runtime_error("no button " + action);
    }
};

TEST_P(DisplayScaleTest, TheGuidesSizesGrowAndTheShellsIconsStay) {
    sim.desktop().dpi = GetParam();
    ASSERT_TRUE(load(kFace, kSteps));
    nav->start();
    ASSERT_EQ(current(), "Bin");
    // The icon as the shell reports it, in the screen's pixels.
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{20, 100, 75, 70}));
    // The default button picture is 75 × 30 at 96 DPI; the face puts ACNext 90 pixels in and 10
    // above the message box's bottom edge.
    const platform::Box box = nav->redraw().messageBox().Rect;
    const TButtonState& next = button("ACNext");
    EXPECT_EQ(next.Width, scale().length(next.Params.Width));
    EXPECT_EQ(next.Height, scale().length(next.Params.Height));
    EXPECT_EQ(next.Left, box.x + scale().length(90));
    EXPECT_EQ(next.Top, box.y + box.height - next.Height - scale().length(10));

    nav->next();
    ASSERT_EQ(current(), "Area");
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{scale().length(10), scale().length(20),
                                                      scale().length(100), scale().length(50)}));
    // A host's light area is in the screen's pixels, as its target rectangles are.
    nav->targetRect(0, 0, 0, 0);
    nav->setLightArea(10, 20, 100, 50, VATop, HALeft);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{10, 20, 100, 50}));
}

INSTANTIATE_TEST_SUITE_P(Dpis, DisplayScaleTest, ::testing::Values(96, 120, 144, 192));

TEST_F(SequencingTest, AChangeOfScaleToldToTheOverlayLaysTheStepOutAgain) {
    ASSERT_TRUE(load(kFace, kSteps));
    nav->start();
    nav->next();
    ASSERT_EQ(current(), "Area");
    const platform::Box boxAt100 = nav->redraw().messageBox().Rect;
    const std::shared_ptr<TButtonState> next = nav->buttons().list().back();
    ASSERT_EQ(next->Action, "ACNext");
    const platform::Box nextAt100{next->Left, next->Top, next->Width, next->Height};
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{10, 20, 100, 50}));

    sim.desktop().dpi = 192;
    sim.sendMessage(nav->window().handle(), platform::msg::kDpiChanged, 0xC000C0, 0);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{20, 40, 200, 100}));
    const platform::Box box = nav->redraw().messageBox().Rect;
    EXPECT_EQ(box.width, 2 * boxAt100.width);
    EXPECT_EQ(box.height, 2 * boxAt100.height);
    EXPECT_EQ(next->Width, 2 * nextAt100.width);
    EXPECT_EQ(next->Height, 2 * nextAt100.height);
    EXPECT_EQ(next->Left, box.x + 2 * (nextAt100.x - boxAt100.x));
    // What the screen shows was drawn anew: the message box on it is the new one.
    EXPECT_EQ(nav->redraw().drawn().MessageBox.width, box.width);
}

// A host form guided on a monitor of its own: the primary one at 100 %, a second one right of it
// at 150 %. The form's guide takes the scale of the monitor that shows most of the form, and is
// laid out again when a move takes the form to the other one or that monitor's scale changes.
class MonitorScaleTest : public SequencingTest {
  protected:
    void SetUp() override {
        SequencingTest::SetUp();
        sim.desktop().otherMonitors = {platform::sim::SimMonitor{kSecond, 144}};
        ASSERT_TRUE(load(kFace, step("Area",
                                     "LightArea=\"10,20,100,50\" VerAlign=\"VATop\" "
                                     "HorAlign=\"HALeft\"")));
    }
    // What the guide's scale decides: the light area, the message box's and a button's sizes,
    // and the box the screen shows.
    struct TSizes {
        platform::Box Area;
        std::int32_t BoxWidth = 0;
        std::int32_t BoxHeight = 0;
        std::int32_t NextWidth = 0;
        std::int32_t DrawnBoxWidth = 0;
        friend bool operator==(const TSizes&, const TSizes&) = default;
        friend std::ostream& operator<<(std::ostream& out, const TSizes& s) {
            return out << "area " << s.Area << ", box " << s.BoxWidth << " x " << s.BoxHeight
                       << ", next " << s.NextWidth << ", drawn box " << s.DrawnBoxWidth;
        }
    };
    TSizes sizes() const {
        const platform::Box box = nav->redraw().messageBox().Rect;
        return TSizes{nav->state().TargetRect, box.width, box.height,
                      nav->buttons().list().back()->Width, nav->redraw().drawn().MessageBox.width};
    }
    // The user drags the form there; the tracking follows it on its next tick.
    void drag(std::int32_t left, std::int32_t top) {
        host->moveTo(left, top, 640, 480);
        sim.advance(50);
        ASSERT_EQ(nav->state().FrameRect, (platform::Box{left, top, 640, 480}));
    }
    // The sizes of the guide on the primary monitor at this scale, as a change of its scale told
    // to the overlay lays it out.
    TSizes onThePrimaryAt(std::int32_t dpi) {
        sim.desktop().dpi = dpi;
        sim.sendMessage(nav->window().handle(), platform::msg::kDpiChanged, 0, 0);
        const TSizes at = sizes();
        sim.desktop().dpi = 96;
        sim.sendMessage(nav->window().handle(), platform::msg::kDpiChanged, 0, 0);
        return at;
    }
    static constexpr platform::Rect kSecond{1920, 0, 3840, 1080};
};

TEST_F(MonitorScaleTest, AFormOnTheSecondMonitorIsGuidedAtItsScaleAndBackOnThePrimaryAtOne) {
    nav->setTargetForm(host);
    nav->start();
    ASSERT_EQ(current(), "Area");
    const TSizes at96 = sizes();
    EXPECT_EQ(at96.Area, (platform::Box{10, 20, 100, 50}));
    const TSizes at144 = onThePrimaryAt(144);
    EXPECT_EQ(at144.Area, (platform::Box{15, 30, 150, 75}));
    EXPECT_GT(at144.BoxWidth, at96.BoxWidth);
    ASSERT_EQ(sizes(), at96);

    drag(2020, 100);
    EXPECT_EQ(sizes(), at144);
    drag(300, 100);
    EXPECT_EQ(sizes(), at96);
}

TEST_F(MonitorScaleTest, AFormAcrossBothMonitorsTakesTheOneThatShowsMostOfIt) {
    nav->setTargetForm(host);
    nav->start();
    const TSizes at96 = sizes();
    const TSizes at144 = onThePrimaryAt(144);
    drag(1500, 100);  // 420 pixels on the primary monitor, 220 on the second
    EXPECT_EQ(sizes(), at96);
    drag(1700, 100);  // 220 on the primary, 420 on the second
    EXPECT_EQ(sizes(), at144);
}

TEST_F(MonitorScaleTest, AGuideStartedOnAFormOnTheSecondMonitorTakesItsScaleAtOnce) {
    host->moveTo(2020, 100, 640, 480);
    nav->setTargetForm(host);
    nav->start();
    ASSERT_EQ(current(), "Area");
    const TSizes there = sizes();
    EXPECT_EQ(there.Area, (platform::Box{15, 30, 150, 75}));
    drag(300, 100);
    EXPECT_EQ(onThePrimaryAt(144), there);
}

// The user sets the primary monitor to 200 % while the form is on the second one: the overlay,
// which covers the primary monitor, is told, and the form's guide keeps its own monitor's scale.
TEST_F(MonitorScaleTest, AChangeOfThePrimaryMonitorsScaleLeavesAFormOnTheSecondAtItsOwn) {
    nav->setTargetForm(host);
    nav->start();
    const TSizes at144 = onThePrimaryAt(144);
    drag(2020, 100);
    ASSERT_EQ(sizes(), at144);
    sim.desktop().dpi = 192;
    sim.sendMessage(nav->window().handle(), platform::msg::kDpiChanged, 0x00C000C0, 0);
    EXPECT_EQ(sizes(), at144);
}

// The user sets the second monitor to 200 %: Windows tells the form, which stays where it is.
TEST_F(MonitorScaleTest, AChangeOfScaleToldToTheFormLaysItsGuideOutAgain) {
    nav->setTargetForm(host);
    nav->start();
    const TSizes at192 = onThePrimaryAt(192);
    drag(2020, 100);
    sim.desktop().otherMonitors.front().dpi = 192;
    sim.sendMessage(host->nativeWindow(), platform::msg::kDpiChanged, 0xC000C0, 0);
    sim.advance(50);
    EXPECT_EQ(sizes(), at192);
}

}  // namespace
}  // namespace guide::navigation::testing
