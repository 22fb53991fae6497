// What the buttons of a step do when the user presses them on the simulated desktop, and the
// timed clicks on a step's target: when each comes, and what is on screen and in the history
// at that moment.
#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

using Ids = std::vector<std::string>;

const std::string kFace = form("F", {"ACPreView", "ACNext", "ACFinished"});
const std::string kEndFace =
    form("End", {"ACClose", "ACFinishedAndCloseAPP", "ACOpenWeb", "Print"});

// Form1's controls: the centre of Button1's target is at 168, 103 on the screen, Edit1's at
// 191, 271.
std::string steps() {
    return "<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\" ExecuteTime=\"EBeforeShow\">"
           "<Content Title=\"A\">a</Content></Step>"
           "<Step ID=\"B\" FormID=\"F\" FindPath=\"Form1,Button1\" ExecuteTime=\"EWhenNext\">"
           "<Content Title=\"B\">b</Content></Step>"
           "<Step ID=\"C\" FormID=\"F\" FindPath=\"Form1,Edit1\" ExecuteTime=\"EBeforeShow\">"
           "<Content Title=\"C\">c</Content></Step>"
           "<Step ID=\"D\" FormID=\"End\" FindPath=\"Form1,Edit1\">"
           "<Content Title=\"D\" URL=\"https://example.com/d\">d</Content></Step>";
}

// What was true when a click was made.
struct SeenAtClick {
    platform::Point at;
    std::string step;
    std::string title;
    bool showing = false;
    Ids history;
    friend bool operator==(const SeenAtClick&, const SeenAtClick&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SeenAtClick& s) {
        out << s.at << " on " << s.step << " titled " << s.title << (s.showing ? " shown" : "")
            << ", history:";
        for (const std::string& id : s.history) {
            out << ' ' << id;
        }
        return out;
    }
};

class StepActionsTest : public SequencingTest {
  protected:
    void SetUp() override {
        SequencingTest::SetUp();
        sim.OnClick = [this](platform::Point at) {
            seen.push_back(
                SeenAtClick{at, current(), nav->getTitle(), nav->window().showing(), history()});
        };
        ASSERT_TRUE(load(kFace + kEndFace, steps()));
        nav->startOnForm(host);
    }
    std::vector<SeenAtClick> seen;
};

TEST_F(StepActionsTest, TimedClicksComeAfterTheRecordAndOnlyWhenNextMoves) {
    EXPECT_TRUE(seen.empty()) << "the first step shown by start is not clicked";
    nav->next();  // A is left, B arrives: neither asks for a click then
    EXPECT_TRUE(seen.empty());
    sim.moveCursor(platform::Point{5, 5});
    nav->next();  // B is clicked as it is left, then C when it is on screen
    const platform::Point button1{168, 103};
    const platform::Point edit1{191, 271};
    EXPECT_EQ(seen, (std::vector<SeenAtClick>{{button1, "B", "B", true, {"A", "B"}},
                                              {edit1, "C", "C", true, {"A", "B"}}}));
    EXPECT_EQ(sim.cursor(), (platform::Point{5, 5})) << "the cursor goes back";
    seen.clear();
    nav->previous();  // back to B: no action on the way back
    nav->previous();  // back to A, an EBeforeShow step
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(current(), "A");
}

TEST_F(StepActionsTest, TheButtonsMoveThroughTheSteps) {
    press("ACNext");
    EXPECT_EQ(current(), "B");
    press("ACPreView");
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(history(), Ids{"A"});
}

TEST_F(StepActionsTest, FinishedRecordsEveryStepAndEndsTheGuide) {
    press("ACFinished");
    EXPECT_EQ(history(), (Ids{"A", "B", "C", "D"}));
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_FALSE(sim.simApplication().terminated()) << "the program keeps running";
}

class EndStepTest : public StepActionsTest {
  protected:
    void SetUp() override {
        StepActionsTest::SetUp();
        nav->next();
        nav->next();
        nav->next();
        ASSERT_EQ(current(), "D");
        ASSERT_EQ(history(), (Ids{"A", "B", "C"}));
        sim.calls().clear();
    }
};

TEST_F(EndStepTest, CloseLeavesTheHistoryAsItWasSoTheStepComesAgain) {
    press("ACClose");
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_EQ(history(), (Ids{"A", "B", "C"}));
    EXPECT_EQ(sim.calls().count("profiles.writeString") +
                  sim.calls().count("profiles.writeStrings") +
                  sim.calls().count("profiles.writeSection"),
              0u);
    EXPECT_FALSE(sim.simApplication().terminated());

    ASSERT_TRUE(load(kFace + kEndFace, steps()));
    nav->startOnForm(host);
    EXPECT_EQ(current(), "D");
}

TEST_F(EndStepTest, FinishedAndCloseAppEndsTheProgramAfterTheWholeGuideIsRecorded) {
    press("ACFinishedAndCloseAPP");
    EXPECT_EQ(history(), (Ids{"A", "B", "C", "D"}));
    EXPECT_FALSE(nav->isRunning());
    EXPECT_TRUE(sim.simApplication().terminated());
    const auto& calls = sim.calls();
    const std::ptrdiff_t terminated = calls.indexOf("application.terminate");
    ASSERT_GE(terminated, 0);
    const std::ptrdiff_t written = calls.indexOf("profiles.writeStrings");
    ASSERT_GE(written, 0);
    EXPECT_LT(written, terminated);
}

// The host's handler of web addresses is a plain function.
std::vector<std::string> openedUrls;
void openUrl(TFunNavigation*, const std::string& url, std::string& text) {
    openedUrls.push_back(url + (text.empty() ? "" : " with text"));
    text = "ignored";
}

TEST_F(EndStepTest, OpenWebHandsTheStepsAddressToTheHost) {
    openedUrls.clear();
    press("ACOpenWeb");  // no handler: nothing happens
    nav->setOnOpenWeb(openUrl);
    press("ACOpenWeb");
    EXPECT_EQ(openedUrls, Ids{"https://example.com/d"});
    EXPECT_TRUE(nav->isRunning());
    EXPECT_EQ(current(), "D");
}

TEST_F(EndStepTest, AnotherActionGoesToTheHostAndRedraws) {
    std::vector<std::string> clicks;
    nav->setOnButtonClick([&](TFunNavigation& sender, const std::string& action,
                              const std::string& caption, std::string& text) {
        EXPECT_EQ(&sender, nav.get());
        EXPECT_TRUE(text.empty());
        clicks.push_back(action + "/" + caption);
    });
    const std::int32_t redraws = nav->redrawRequests();
    press("Print");
    EXPECT_EQ(clicks, Ids{"Print/Print"});
    EXPECT_GT(nav->redrawRequests(), redraws);
    EXPECT_TRUE(nav->isRunning());
    EXPECT_EQ(history(), (Ids{"A", "B", "C"}));
}

}  // namespace
}  // namespace guide::navigation::testing
