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

}  // namespace
}  // namespace guide::navigation::testing
