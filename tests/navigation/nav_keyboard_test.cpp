// The keyboard of a guide whose root asks for it, on the simulated desktop: the keys of the host's
// thread while the guide is over its form, the overlay's own on the desktop, and nothing at all
// for a guide that does not ask.
#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

const std::string kFace = form("F", {"ACClose", "ACPreView", "ACNext"});
const std::string kLastFace = form("L", {"ACPreView", "ACFinished"});

class KeyboardTest : public SequencingTest {
  protected:
    bool loadWith(const std::string& rootAttributes, const std::string& steps) {
        sim.simFiles().addFile("C:\\App\\Guide\\G.xml", "<Guide ID=\"G\" " + rootAttributes +
                                                            "><Forms>" + kFace + kLastFace +
                                                            "</Forms><GuideSteps>" + steps +
                                                            "</GuideSteps></Guide>");
        return nav->parseConfig("", "Guide\\G.xml");
    }
    static std::string step(const std::string& id, const std::string& attributes = "",
                            const std::string& formId = "F") {
        return "<Step ID=\"" + id + "\" FormID=\"" + formId + "\" " + attributes +
               "><Content Title=\"" + id + "\">Text of " + id + "</Content></Step>";
    }
    // A key as the system gives it: queued for the window, taken by the application's loop.
    void key(std::uint16_t code, std::uint32_t shift = 0,
             platform::WindowHandle to = platform::kNoWindow) {
        sim.desktop().heldShift = shift;
        const platform::WindowHandle window = to ? to : host->nativeWindow();
        sim.desktop().post(platform::Message{window, platform::msg::kKeyDown, code, 0, 0});
        sim.desktop().processMessages();
        sim.desktop().heldShift = 0;
    }
};

TEST_F(KeyboardTest, OverAHostFormTheKeysWalkTheGuideAndGoBackAfter) {
    ASSERT_TRUE(loadWith("Keyboard=\"1\"", step("A") + step("B") + step("C", "", "L")));
    nav->startOnForm(host);
    key(vk::kReturn);
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(history(), (std::vector<std::string>{"A"}));
    key(vk::kLeft);
    EXPECT_EQ(current(), "A");
    key(vk::kRight);
    key(vk::kRight);
    EXPECT_EQ(current(), "C");
    key(vk::kReturn);  // "ACFinished" on the last step
    EXPECT_FALSE(nav->isRunning());
    EXPECT_EQ(history(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(KeyboardTest, EscClosesAndRecordsNothingAndThenTheKeysAreTheHostsAgain) {
    ASSERT_TRUE(loadWith("Keyboard=\"1\"", step("A") + step("B")));
    nav->startOnForm(host);
    key(vk::kEscape);
    EXPECT_FALSE(nav->isRunning());
    EXPECT_TRUE(history().empty());
    // The guide is gone: the keys are the host's, nothing starts again.
    key(vk::kReturn);
    EXPECT_FALSE(nav->isRunning());
    EXPECT_TRUE(history().empty());
}

TEST_F(KeyboardTest, WithoutTheAttributeTheKeysChangeNothing) {
    ASSERT_TRUE(loadWith("", step("A") + step("B")));
    nav->startOnForm(host);
    for (std::uint16_t code : {vk::kReturn, vk::kRight, vk::kEscape, vk::kTab, vk::kSpace}) {
        key(code);
    }
    EXPECT_EQ(current(), "A");
    EXPECT_TRUE(nav->isRunning());
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(nav->accessible().focusedButton(), -1);
}

TEST_F(KeyboardTest, TabMovesAVisibleRingAndSpacePressesItsButton) {
    ASSERT_TRUE(loadWith("Keyboard=\"1\"", step("A") + step("B")));
    nav->startOnForm(host);
    ASSERT_NE(nav->redraw().composition().canvas(), nullptr);
    key(vk::kTab);  // to "ACClose"; the first step draws no "previous" button
    EXPECT_EQ(nav->accessible().focusedButton(), 0);
    key(vk::kTab);
    EXPECT_EQ(nav->accessible().focusedButton(), 1);  // "ACNext"
    const platform::Box next = nav->redraw().drawn().Buttons[1].Bounds;
    const auto pixels = nav->redraw().composition().canvas()->lockPixels();
    EXPECT_EQ(pixels->at(next.x - 3, next.y + next.height / 2), 0xFF1A73E8u) << "the ring's left";
    EXPECT_NE(pixels->at(next.x + next.width / 2, next.y - 7), 0xFF1A73E8u) << "only round it";
    key(vk::kTab, platform::shift::kShift);
    EXPECT_EQ(nav->accessible().focusedButton(), 0);
    key(vk::kTab);
    EXPECT_EQ(sim.simAccessibility().notices().back().change,
              platform::AccessibleChange::FocusMoved)
        << "a reader follows the ring";
    key(vk::kSpace);  // presses "ACNext"
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(nav->accessible().focusedButton(), -1) << "a new step starts without a ring";
}

TEST_F(KeyboardTest, OnTheDesktopTheOverlayTakesTheFocusAndItsKeys) {
    ASSERT_TRUE(
        loadWith("Keyboard=\"1\"", step("Bin", "DesktopIcoNav=\"Recycle Bin\"") + step("After")));
    nav->start();
    ASSERT_TRUE(nav->isRunning());
    EXPECT_EQ(sim.focusWindow(), nav->window().handle());
    key(vk::kReturn, 0, host->nativeWindow());  // another window's key is not the guide's
    EXPECT_EQ(current(), "Bin");
    key(vk::kReturn, 0, nav->window().handle());
    EXPECT_EQ(current(), "After");
}

TEST_F(KeyboardTest, OnTheDesktopWithoutTheAttributeTheOverlayNeverTakesTheFocus) {
    ASSERT_TRUE(loadWith("", step("Bin", "DesktopIcoNav=\"Recycle Bin\"")));
    const platform::WindowHandle focused = sim.focusWindow();
    nav->start();
    ASSERT_TRUE(nav->isRunning());
    EXPECT_NE(sim.focusWindow(), nav->window().handle());
    EXPECT_EQ(sim.focusWindow(), focused);
    key(vk::kReturn, 0, nav->window().handle());
    EXPECT_EQ(current(), "Bin");
}

}  // namespace
}  // namespace guide::navigation::testing
