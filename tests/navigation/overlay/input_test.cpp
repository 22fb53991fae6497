// The overlay's input on the simulated desktop: hover and pressed states, the actions behind a
// release, the scroll bar held down on the virtual clock, the thumb, the wheel and the click on
// the target.
#include <gtest/gtest.h>

#include "navigation/overlay/input.h"
#include "navigation/overlay/text_paging.h"
#include "platform/sim/backend.h"
#include "platform/sim/text_metrics.h"

namespace guide::navigation {
namespace {

using platform::Point;

// The navigation object as the input sees it: a real text layout of 20 lines with 5 visible,
// and a record of what was asked.
class Owner final : public IOverlayInputOwner {
  public:
    Owner() {
        platform::sim::SimTextMetrics metrics;
        std::string text;
        for (int i = 1; i <= 20; ++i) {
            text += std::to_string(i) + "\r\n";
        }
        Text.TextRect = platform::Rect{0, 0, 200, 80};
        Text.wrapText(metrics, TNavFont{"宋体", 12, 0}, 200, text);
        Text.ThumbMinY = 40;
        Text.ThumbMaxY = 148;
    }
    platform::Box frameRect() const override { return Frame; }
    bool isScrollable() const override { return Text.scrollable(); }
    void scrollLines(std::int32_t delta) override {
        if (Text.scrollLines(delta, *Thumb)) {
            ++Redraws;
        }
    }
    void dragThumb(std::int32_t clientY) override {
        Text.dragThumb(clientY - Frame.y, *Thumb);
        ++Redraws;
    }
    void redrawOverlay() override { ++Redraws; }
    void pressOutsideButtons() override { Calls.push_back("outside"); }
    void next() override { Calls.push_back("next"); }
    void previous() override { Calls.push_back("previous"); }
    void finishGuide(bool closeApplication) override {
        Calls.push_back(closeApplication ? "finish and close" : "finish");
    }
    void closeGuide() override { Calls.push_back("closeGuide"); }
    void openWeb() override { Calls.push_back("web"); }
    void hostAction(TButtonState& button) override { Calls.push_back("host " + button.Action); }

    platform::Box Frame{100, 200, 800, 600};
    TTextPaging Text;
    std::shared_ptr<TButtonState> Thumb;
    std::vector<std::string> Calls;
    int Redraws = 0;
};

std::shared_ptr<TButtonState> button(const std::string& action, platform::Box at,
                                     bool system = false) {
    auto b = std::make_shared<TButtonState>();
    b->Action = action;
    b->Left = at.x;
    b->Top = at.y;
    b->Width = at.width;
    b->Height = at.height;
    b->Enabled = b->Visible = true;
    b->System = system;
    b->Drawn = true;  // on screen, as the last redraw left it
    return b;
}

class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        // The simulated files have no scroll-bar pictures: the parts come in by hand.
        owner_.Thumb = button("PagePos", {180, 40, 12, 20}, true);
        for (auto b : {button("PageDown", {180, 160, 16, 16}, true),
                       button("PageUp", {180, 20, 16, 16}, true), owner_.Thumb,
                       button("ACNext", {10, 300, 50, 20}), button("ACClose", {30, 305, 50, 20})}) {
            buttons_.add(b);
        }
    }

    // Frame coordinates to the screen.
    Point at(std::int32_t x, std::int32_t y) const {
        return Point{owner_.Frame.x + x, owner_.Frame.y + y};
    }
    void moveTo(Point p) {
        sim_.moveCursor(p);
        input_.mouseMove(p);
    }
    TButtonState& nth(std::size_t i) { return *buttons_.list()[i]; }
    const std::shared_ptr<TButtonState>& listed(std::size_t i) { return buttons_.list()[i]; }

    platform::sim::SimPlatform sim_;
    Owner owner_;
    TButtons buttons_{sim_.files(), sim_.system(), "C:\\App\\",
                      [this] { return owner_.Text.scrollable(); }};
    TOverlayInput input_{buttons_, owner_, sim_.mouse(), sim_.timers()};
};

TEST_F(InputTest, OverlappingButtonsTheEarlierWins) {
    nth(4).State = 1;
    sim_.moveCursor(at(40, 310));
    bool changed = false;
    EXPECT_EQ(input_.hitTestButtons(changed), listed(3));
    EXPECT_TRUE(changed);
    EXPECT_EQ(nth(3).State, 1);
    EXPECT_EQ(nth(4).State, 1);  // the later one keeps its state
    // Nothing changes on the same spot: no redraw is due.
    input_.hitTestButtons(changed);
    EXPECT_FALSE(changed);
    // Only the later one is under the cursor now.
    sim_.moveCursor(at(70, 310));
    EXPECT_EQ(input_.hitTestButtons(changed), listed(4));
    EXPECT_EQ(nth(3).State, 0);
}

TEST_F(InputTest, EdgesAndFiltersOfTheHitTest) {
    struct Case {
        Point cursor;
        bool hot;
    };
    // ACNext covers x 10..59 and y 300..319 of the frame; ACClose starts at x 30.
    nth(4).Visible = false;
    const Case cases[] = {
        {at(10, 300), true},  {at(59, 319), true}, {at(60, 310), false},
        {at(20, 320), false}, {at(9, 310), false},
    };
    for (const Case& c : cases) {
        sim_.moveCursor(c.cursor);
        bool changed = false;
        EXPECT_EQ(input_.hitTestButtons(changed) == listed(3), c.hot) << c.cursor.x;
    }
    // The button's own show filter takes part; a disabled button does not react either.
    sim_.moveCursor(at(20, 310));
    nth(3).OnShow = [](const std::string&, std::string&) { return false; };
    bool changed = false;
    EXPECT_EQ(input_.hitTestButtons(changed), nullptr);
    nth(3).OnShow = nullptr;
    nth(3).Enabled = false;
    EXPECT_EQ(input_.hitTestButtons(changed), nullptr);
}

// A button the last redraw left out (the first step's "previous", one a show filter hides) has
// no place on screen: no hover, no press, no action; a press there is a press outside.
TEST_F(InputTest, AButtonNotDrawnTakesNoHoverAndNoClick) {
    nth(3).Drawn = false;
    moveTo(at(20, 310));
    EXPECT_EQ(buttons_.hot(), nullptr);
    EXPECT_EQ(nth(3).State, 0);
    input_.mouseDown();
    input_.mouseUp();
    EXPECT_EQ(owner_.Calls, std::vector<std::string>{"outside"});

    // Hot while drawn, then left out by a redraw before the press: the press meets nothing.
    owner_.Calls.clear();
    nth(3).Drawn = true;
    moveTo(at(20, 310));
    ASSERT_EQ(buttons_.hot(), listed(3));
    nth(3).Drawn = false;
    input_.mouseDown();
    input_.mouseUp();
    EXPECT_EQ(nth(3).State, 0);
    EXPECT_EQ(owner_.Calls, std::vector<std::string>{"outside"});
}

TEST_F(InputTest, PressAndReleaseRunTheAction) {
    moveTo(at(20, 310));
    EXPECT_EQ(owner_.Redraws, 1);
    input_.mouseDown();
    EXPECT_EQ(nth(3).State, 2);
    // A pressed button still under the mouse stays pressed.
    moveTo(at(21, 311));
    EXPECT_EQ(nth(3).State, 2);
    input_.mouseUp();
    EXPECT_EQ(nth(3).State, 1);
    EXPECT_EQ(owner_.Calls, std::vector<std::string>{"next"});
    EXPECT_EQ(owner_.Redraws, 3);
}

TEST_F(InputTest, ActionsOfFaceButtons) {
    struct Case {
        const char* action;
        const char* call;
        int redraws;
    };
    const Case cases[] = {
        {"ACNext", "next", 1},
        {"ACStart", "next", 1},
        {"ACPreView", "previous", 1},
        {"ACFinished", "finish", 1},
        {"ACFinishedAndCloseAPP", "finish and close", 1},
        {"ACClose", "closeGuide", 1},
        {"ACOpenWeb", "web", 1},
        // Compared exactly: anything else is the host's, with one redraw more.
        {"acnext", "host acnext", 2},
        {"Print", "host Print", 2},
    };
    for (const Case& c : cases) {
        nth(3).Action = c.action;
        moveTo(at(20, 310));
        owner_.Calls.clear();
        owner_.Redraws = 0;
        input_.mouseUp();
        EXPECT_EQ(owner_.Calls, std::vector<std::string>{c.call}) << c.action;
        EXPECT_EQ(owner_.Redraws, c.redraws) << c.action;
    }
}

TEST_F(InputTest, MovingOffAPressedButtonCancelsIt) {
    moveTo(at(20, 310));
    input_.mouseDown();
    moveTo(at(400, 100));
    EXPECT_EQ(nth(3).State, 0);
    EXPECT_EQ(buttons_.hot(), nullptr);
    const int redraws = owner_.Redraws;
    input_.mouseUp();
    EXPECT_TRUE(owner_.Calls.empty());
    EXPECT_EQ(owner_.Redraws, redraws);
}

TEST_F(InputTest, PressOutsideEveryButton) {
    moveTo(at(400, 100));
    input_.mouseDown();
    EXPECT_EQ(owner_.Calls, std::vector<std::string>{"outside"});
    for (const auto& b : buttons_.list()) {
        EXPECT_EQ(b->State, 0);
    }
}

TEST_F(InputTest, HoldingTheDownButtonRepeatsAfter500ThenEvery200Ms) {
    ASSERT_EQ(owner_.Text.LineCount, 20);
    ASSERT_EQ(owner_.Text.VisibleLineCount, 5);
    moveTo(at(185, 165));
    input_.mouseDown();
    EXPECT_EQ(owner_.Text.TopLine, 1);
    sim_.advance(499);
    EXPECT_EQ(owner_.Text.TopLine, 1);
    sim_.advance(1);
    EXPECT_EQ(owner_.Text.TopLine, 2);
    EXPECT_EQ(input_.scrollRepeatTimer().interval(), 200u);
    // Up to the last full box of five lines.
    for (int line = 3; line <= 15; ++line) {
        sim_.advance(199);
        EXPECT_EQ(owner_.Text.TopLine, line - 1);
        sim_.advance(1);
        EXPECT_EQ(owner_.Text.TopLine, line);
    }
    EXPECT_EQ(owner_.Thumb->Top, owner_.Text.ThumbMaxY);
    sim_.advance(1000);
    EXPECT_EQ(owner_.Text.TopLine, 15);
    input_.mouseUp();
    EXPECT_FALSE(input_.scrollRepeatTimer().enabled());
}

TEST_F(InputTest, LeavingTheHeldButtonStopsTheRepeat) {
    moveTo(at(185, 25));
    owner_.Text.showLinesFrom(10);
    input_.mouseDown();
    EXPECT_EQ(owner_.Text.TopLine, 9);
    moveTo(at(400, 100));
    sim_.advance(500);
    EXPECT_EQ(owner_.Text.TopLine, 9);
    EXPECT_FALSE(input_.scrollRepeatTimer().enabled());
}

TEST_F(InputTest, ThumbDraggedAboveItsRange) {
    moveTo(at(185, 45));
    input_.mouseDown();
    EXPECT_TRUE(input_.thumbDragging());
    EXPECT_FALSE(input_.scrollRepeatTimer().enabled());
    // Grabbed 5 pixels below its top.
    moveTo(at(185, 100));
    EXPECT_EQ(owner_.Thumb->Top, 95);
    moveTo(at(185, -50));
    EXPECT_EQ(owner_.Thumb->Top, owner_.Text.ThumbMinY);
    EXPECT_EQ(owner_.Text.TopLine, 0);
    // Hit testing rests while dragging: the thumb stays pressed.
    EXPECT_EQ(owner_.Thumb->State, 2);
    input_.mouseUp();
    EXPECT_FALSE(input_.thumbDragging());
}

// The thumb moves with the mouse by where it was grabbed: a press near its lower end and a small
// move shift the text by what the move is worth, not to where the thumb's top would be.
TEST_F(InputTest, DraggingTheThumbKeepsTheGrabOffset) {
    // The thumb spans 40..59 of the frame; grabbed 18 pixels below its top.
    moveTo(at(185, 58));
    input_.mouseDown();
    ASSERT_TRUE(input_.thumbDragging());
    moveTo(at(185, 59));
    EXPECT_EQ(owner_.Thumb->Top, 41);
    EXPECT_EQ(owner_.Text.TopLine, 0);
    moveTo(at(185, 18 + 148));
    EXPECT_EQ(owner_.Thumb->Top, owner_.Text.ThumbMaxY);
    EXPECT_EQ(owner_.Text.TopLine, 15);
    moveTo(at(185, 18 + 94));
    EXPECT_EQ(owner_.Thumb->Top, 94);
    EXPECT_EQ(owner_.Text.TopLine, 8);  // round(15 × 54 / 108)
    input_.mouseUp();
}

TEST_F(InputTest, ScrollPartsDoNothingWhenTheTextFits) {
    platform::sim::SimTextMetrics metrics;
    owner_.Text.wrapText(metrics, TNavFont{"宋体", 12, 0}, 200, "one line");
    moveTo(at(185, 165));
    input_.mouseDown();
    EXPECT_FALSE(input_.scrollRepeatTimer().enabled());
    EXPECT_EQ(owner_.Text.VisibleLines, std::vector<std::string>{"one line"});
    input_.mouseUp();
    EXPECT_TRUE(owner_.Calls.empty());
}

TEST_F(InputTest, WheelScrollsOnlyOverTheOverlay) {
    auto form = sim_.forms().createForm(platform::FormParams{}, nullptr, nullptr);
    form->setBounds(0, 0, 800, 600);
    form->show();
    const platform::WindowHandle overlay = form->handle();
    auto wheel = [](std::int16_t delta) {
        platform::Message m;
        m.msg = platform::msg::kMouseWheel;
        m.wParam = std::uintptr_t(std::uint32_t(std::uint16_t(delta)) << 16);
        return m;
    };
    sim_.moveCursor(Point{300, 300});
    input_.appMessage(wheel(-120), true, overlay, sim_.windows());
    EXPECT_EQ(owner_.Text.TopLine, 1);
    input_.appMessage(wheel(-360), true, overlay, sim_.windows());
    EXPECT_EQ(owner_.Text.TopLine, 2);  // one line per message
    input_.appMessage(wheel(120), true, overlay, sim_.windows());
    EXPECT_EQ(owner_.Text.TopLine, 1);
    // Not showing, not over the overlay, or another message: nothing.
    input_.appMessage(wheel(-120), false, overlay, sim_.windows());
    sim_.moveCursor(Point{1000, 900});
    input_.appMessage(wheel(-120), true, overlay, sim_.windows());
    sim_.moveCursor(Point{300, 300});
    platform::Message other = wheel(-120);
    other.msg = platform::msg::kKeyDown;
    input_.appMessage(other, true, overlay, sim_.windows());
    EXPECT_EQ(owner_.Text.TopLine, 1);
}

TEST(ClickTarget, ClicksTheCentreAndPutsTheCursorBack) {
    platform::sim::SimPlatform sim;
    const platform::WindowHandle under = sim.desktop().createWindow("Host");
    sim.desktop().setWindowPos(platform::WindowPos{under, platform::z::kTop, 0, 0, 400, 400, 0});
    sim.desktop().setVisible(under, true);
    sim.moveCursor(Point{700, 500});
    // A message waiting in the queue runs before the click returns.
    bool processed = false;
    sim.application().setMessageHook([&](platform::Message& m) {
        processed = processed || m.msg == platform::msg::kUser;
        return false;
    });
    sim.windows().postMessage(under, platform::msg::kUser, 0, 0);

    clickTarget(platform::Box{100, 200, 800, 600}, platform::Box{10, 20, 51, 21}, sim.mouse(),
                sim.windows(), sim.application());
    EXPECT_EQ(sim.simMouse().clicks(), std::vector<Point>{(Point{135, 230})});
    EXPECT_EQ(sim.focusWindow(), under);
    EXPECT_EQ(sim.cursor(), (Point{700, 500}));
    EXPECT_TRUE(processed);
}

}  // namespace
}  // namespace guide::navigation
