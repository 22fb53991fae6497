// The overlay as a screen reader meets it on the simulated desktop: what it reads of a step,
// what its default action does, and when the overlay tells readers that something changed.
#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

using platform::AccessibleChange;
using platform::AccessibleDialog;

const std::string kFace = form("F", {"ACPreView", "ACNext", "ACFinished"});

std::string steps() {
    return "<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\">"
           "<Content Title=\"Welcome\\nhere\">First text</Content></Step>"
           "<Step ID=\"B\" FormID=\"F\" FindPath=\"Form1,Edit1\">"
           "<Content Title=\"Second\">Second text</Content></Step>";
}

class AccessibilityTest : public SequencingTest {
  protected:
    void SetUp() override {
        SequencingTest::SetUp();
        ASSERT_TRUE(load(kFace, steps()));
    }

    // What a reader gets when it asks the overlay for its client area; null when the overlay
    // leaves the request to the system.
    platform::IAccessibleContent* object() {
        const std::intptr_t answer = sim.sendMessage(
            nav->window().handle(), platform::msg::kGetObject, 0, platform::objid::kClient);
        return sim.simAccessibility().objectOf(answer);
    }
    AccessibleDialog read() {
        platform::IAccessibleContent* reader = object();
        return reader ? reader->accessibleDialog() : AccessibleDialog{};
    }
    std::vector<std::string> buttonNames() {
        std::vector<std::string> names;
        for (const auto& button : read().buttons) {
            names.push_back(button.name);
        }
        return names;
    }
    std::vector<AccessibleChange> notices() {
        std::vector<AccessibleChange> changes;
        for (const auto& notice : sim.simAccessibility().notices()) {
            EXPECT_EQ(notice.window, nav->window().handle());
            changes.push_back(notice.change);
        }
        return changes;
    }
    platform::Rect drawnAt(const std::string& action) {
        for (const auto& b : nav->buttons().list()) {
            if (b->Action == action) {
                const platform::Box frame = nav->state().FrameRect;
                return {frame.x + b->Left, frame.y + b->Top, frame.x + b->Left + b->Width,
                        frame.y + b->Top + b->Height};
            }
        }
        return {};
    }
};

TEST_F(AccessibilityTest, AStepIsADialogNamedByItsTitleWithAButtonForEachDrawnOne) {
    nav->startOnForm(host);
    const AccessibleDialog dialog = read();
    EXPECT_EQ(dialog.name, "Welcome here") << "the title on one line";
    EXPECT_EQ(dialog.description, "First text");
    const platform::Box box = nav->redraw().drawn().MessageBox;
    EXPECT_EQ(dialog.bounds, (platform::Rect{box.x, box.y, box.x + box.width, box.y + box.height}));
    EXPECT_GT(box.width, 0);
    // The first step draws no "previous" button, so a reader is not offered one either.
    ASSERT_EQ(dialog.buttons.size(), 2u);
    EXPECT_EQ(dialog.buttons[0], (platform::AccessibleButton{"ACNext", drawnAt("ACNext")}));
    EXPECT_EQ(dialog.buttons[1], (platform::AccessibleButton{"ACFinished", drawnAt("ACFinished")}));
    EXPECT_EQ(dialog.focusedButton, -1);

    nav->next();
    EXPECT_EQ(read().name, "Second");
    EXPECT_EQ(buttonNames(), (std::vector<std::string>{"ACPreView", "ACNext", "ACFinished"}));
}

TEST_F(AccessibilityTest, AButtonTheHostHidesIsNoChildAndReadingRedrawsNothing) {
    nav->startOnForm(host);
    nav->setOnButtonShow([](const std::string& action, std::string& caption) {
        caption = "Go on";
        return action != "ACFinished";
    });
    nav->refresh();
    const std::int32_t redraws = nav->redrawRequests();
    const auto before = sim.calls().all().size();
    EXPECT_EQ(buttonNames(), (std::vector<std::string>{"Go on"}));
    EXPECT_EQ(nav->redrawRequests(), redraws) << "a reader changes nothing on screen";
    EXPECT_EQ(sim.calls().named("accessibility.answer").size(), 1u);
    EXPECT_EQ(sim.calls().all().size(), before + 1) << "only the answer";
}

TEST_F(AccessibilityTest, TheDefaultActionPressesTheButtonFromTheOverlaysQueue) {
    nav->startOnForm(host);
    platform::IAccessibleContent* reader = object();
    ASSERT_NE(reader, nullptr);
    reader->pressAccessibleButton(0);  // "ACNext"
    EXPECT_EQ(current(), "A") << "the reader does not wait for the next step";
    sim.desktop().processMessages();
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(history(), (std::vector<std::string>{"A"}));

    reader->pressAccessibleButton(7);  // no such button
    sim.desktop().processMessages();
    EXPECT_EQ(current(), "B");
}

TEST_F(AccessibilityTest, APressForAButtonThatIsGoneBeforeItRunsIsDropped) {
    nav->startOnForm(host);
    platform::IAccessibleContent* reader = object();
    ASSERT_NE(reader, nullptr);
    reader->pressAccessibleButton(1);  // "ACFinished" of step A
    nav->stop();
    sim.desktop().processMessages();
    EXPECT_TRUE(history().empty()) << "the guide had ended: nothing is finished or recorded";
}

TEST_F(AccessibilityTest, EachNewStepIsToldOnceAndTheEndToo) {
    nav->startOnForm(host);
    EXPECT_EQ(notices(), (std::vector<AccessibleChange>{AccessibleChange::Shown}));
    const platform::Rect next = drawnAt("ACNext");
    sim.moveCursor({next.left + 2, next.top + 2});  // a hover redraw: nothing new to read
    nav->refresh();
    EXPECT_EQ(notices().size(), 1u);
    nav->next();
    nav->stop();
    EXPECT_EQ(notices(),
              (std::vector<AccessibleChange>{AccessibleChange::Shown, AccessibleChange::Shown,
                                             AccessibleChange::Hidden}));
    EXPECT_EQ(read(), AccessibleDialog{}) << "a hidden overlay shows a reader nothing";
}

TEST_F(AccessibilityTest, AReaderHoldingTheObjectIsCutOffWhenTheOverlayGoes) {
    nav->startOnForm(host);
    const std::intptr_t answer = sim.sendMessage(nav->window().handle(), platform::msg::kGetObject,
                                                 0, platform::objid::kClient);
    ASSERT_NE(sim.simAccessibility().objectOf(answer), nullptr);
    EXPECT_EQ(sim.sendMessage(nav->window().handle(), platform::msg::kGetObject, 0, -1), 0)
        << "other objects of the window are the system's";
    nav.reset();
    EXPECT_EQ(sim.simAccessibility().objectOf(answer), nullptr);
}

}  // namespace
}  // namespace guide::navigation::testing
