// The navigation object's input as the user gives it on the simulated desktop: a host button
// pressed and released through the overlay, the wheel through the application's hook, a press
// outside every button over a host form, and the click on the target.
#include "nav_fixture.h"

namespace guide::navigation::testing {
namespace {

class NavInputTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        nav->window().show();
    }
    // The guided area: a host form of these bounds is the target form.
    void guideOver(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
        nav->setTargetForm(&sim.simScreen().addForm("Guided", "TGuided", x, y, width, height));
    }
};

TEST_F(NavInputTest, AHostButtonRunsItsOwnHandlerWithTheNavigationAsSender) {
    TButtonParams params;
    params.Action = "Print";
    params.Caption = "Print it";
    std::vector<std::string> clicks;
    params.OnClick = [&](TFunNavigation& sender, const std::string& action,
                         const std::string& caption, std::string& text) {
        EXPECT_EQ(&sender, nav.get());
        EXPECT_TRUE(text.empty());
        clicks.push_back(action + "/" + caption);
    };
    ASSERT_TRUE(nav->addButton(params));
    TButtonState& button = *nav->buttons().list().back();
    button.Left = 300;
    button.Top = 200;
    button.Drawn = true;  // on screen, as a redraw leaves it
    guideOver(100, 50, 800, 600);

    sim.moveCursor(platform::Point{410, 260});
    EXPECT_EQ(nav->buttons().hot().get(), &button);
    sim.mouseDown(platform::Point{410, 260});
    EXPECT_EQ(button.State, 2);
    sim.mouseUp(platform::Point{410, 260});
    EXPECT_EQ(button.State, 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Print/Print it"});
}

TEST_F(NavInputTest, TheWheelScrollsTheTextOnlyOverTheOverlay) {
    TTextPaging& paging = nav->paging();
    for (int i = 0; i < 20; ++i) {
        paging.AllLines.push_back(std::to_string(i));
    }
    paging.LineCount = 20;
    paging.VisibleLineCount = 5;
    paging.showLinesFrom(0);
    auto wheel = [&](std::int16_t delta) {
        sim.windows().postMessage(nav->window().handle(), platform::msg::kMouseWheel,
                                  std::uintptr_t(std::uint32_t(std::uint16_t(delta)) << 16), 0);
        sim.application().processMessages();
    };
    sim.moveCursor(platform::Point{500, 500});
    wheel(-120);
    EXPECT_EQ(paging.TopLine, 1);
    wheel(120);
    EXPECT_EQ(paging.TopLine, 0);
    nav->window().hide();
    wheel(-120);
    EXPECT_EQ(paging.TopLine, 0);
}

TEST_F(NavInputTest, APressOutsideTheButtonsOverAHostFormGivesItTheFocusBack) {
    platform::IHostForm& form =
        sim.simScreen().addForm("MainForm", "TMainForm", 100, 100, 600, 400);
    nav->setTargetForm(&form);
    nav->window().show();
    sim.mouseDown(platform::Point{5, 5});
    sim.application().processMessages();
    EXPECT_EQ(sim.focusWindow(), form.nativeWindow());
}

TEST_F(NavInputTest, ClickTargetClicksItsCentreAndPutsTheCursorBack) {
    nav->window().hide();
    guideOver(100, 200, 800, 600);
    nav->targetRect(9, 19, 51, 21);
    sim.moveCursor(platform::Point{700, 500});
    nav->clickTarget();
    EXPECT_EQ(sim.simMouse().clicks(), std::vector<platform::Point>{(platform::Point{135, 230})});
    EXPECT_EQ(sim.cursor(), (platform::Point{700, 500}));
}

TEST_F(NavInputTest, ClickTargetWithoutATargetClicksNothing) {
    nav->window().hide();
    guideOver(100, 200, 800, 600);
    const platform::Box noTargets[] = {{}, {10, 10, 0, 20}, {10, 10, 20, 0}, {10, 10, -4, 20}};
    for (const platform::Box& target : noTargets) {
        // The host counts from the frame's edge, one pixel outside the target.
        nav->targetRect(target.x - 1, target.y - 1, target.width, target.height);
        sim.moveCursor(platform::Point{700, 500});
        nav->clickTarget();
        EXPECT_TRUE(sim.simMouse().clicks().empty()) << target;
        EXPECT_EQ(sim.cursor(), (platform::Point{700, 500})) << target;
    }
}

}  // namespace
}  // namespace guide::navigation::testing
