// The lifecycle a host hears through the navigation object's second interface: each step shown
// with its place in the run, and the end of the guide with its reason, on the simulated desktop.
#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

const std::string kFace = form("F", {"ACPreView", "ACNext", "ACFinished", "ACClose"});

std::string step(const std::string& id, const std::string& attributes = "",
                 const std::string& formId = "F") {
    return "<Step ID=\"" + id + "\" FormID=\"" + formId + "\" " + attributes +
           "><Content Title=\"" + id + "\">Text of " + id + "</Content></Step>";
}

class LifecycleTest : public SequencingTest {
  protected:
    void SetUp() override {
        SequencingTest::SetUp();
        void* second = nullptr;
        ASSERT_EQ(nav->queryInterface(IID_IFunNavigationEvents, &second), S_OK_RESULT);
        events = static_cast<IFunNavigationEvents*>(second);
        events->setOnStepShown(
            [this](TFunNavigation& sender, std::string id, std::int32_t step, std::int32_t steps) {
                EXPECT_EQ(&sender, nav.get());
                EXPECT_TRUE(sender.window().showing()) << "told once the step is on screen";
                heard.push_back("shown " + id + " " + std::to_string(step) + "/" +
                                std::to_string(steps));
            });
        events->setOnGuideEnded(
            [this](TFunNavigation& sender, TGuideEndReason reason, std::string text) {
                EXPECT_FALSE(sender.window().showing()) << "told once the overlay has gone";
                heard.push_back(std::string("ended ") + guideEndReasonName(reason) +
                                (text.empty() ? "" : " " + text));
            });
    }
    bool loadSteps(const std::string& steps) { return load(kFace, steps); }

    IFunNavigationEvents* events = nullptr;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(LifecycleTest, TheHostInterfaceKeepsItsTableAndHandsTheEventsOutApart) {
    void* first = nullptr;
    ASSERT_EQ(nav->queryInterface(IID_IFunNavigation, &first), S_OK_RESULT);
    EXPECT_EQ(first, static_cast<IFunNavigation*>(nav.get()));
    EXPECT_NE(static_cast<void*>(events), first);
    void* again = nullptr;
    ASSERT_EQ(events->queryInterface(IID_IFunNavigation, &again), S_OK_RESULT);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(events->getOnStepShown());
    EXPECT_TRUE(events->getOnGuideEnded());
}

TEST_F(LifecycleTest, EachStepShownIsToldWithItsPlaceAndTheFinishLast) {
    ASSERT_TRUE(loadSteps(step("A") + step("B") + step("C")));
    nav->startOnForm(host);
    nav->next();
    nav->previous();
    nav->next();
    nav->next();
    nav->next();  // past the last step
    EXPECT_EQ(heard, (Heard{"shown A 1/3", "shown B 2/3", "shown A 1/3", "shown B 2/3",
                            "shown C 3/3", "ended Finished"}));
}

TEST_F(LifecycleTest, TheCountIsOfTheStepsThisRunShows) {
    sim.simProfiles().writeString("C:\\App\\Guide\\G.His", "G", "A", "1");
    ASSERT_TRUE(loadSteps(step("A") + step("B") + step("Always", "ShowFlag=\"1\"") + step("C")));
    nav->startOnForm(host);
    EXPECT_EQ(heard, (Heard{"shown B 1/3"}));
}

TEST_F(LifecycleTest, ARunThatStartsOnTheDesktopCountsFromItsFirstStep) {
    ASSERT_TRUE(
        loadSteps(step("Before") + step("Bin", "DesktopIcoNav=\"Recycle Bin\"") + step("After")));
    nav->start();
    nav->next();
    EXPECT_EQ(heard, (Heard{"shown Bin 1/2", "shown After 2/2"}));
}

// Every way a guide on screen ends, each told once with its reason.
TEST_F(LifecycleTest, EachEndIsToldWithItsReason) {
    struct Case {
        const char* reason;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Finished", [&] { press("ACFinished"); }},
        {"Closed", [&] { press("ACClose"); }},
        {"LeftBeforeFirst", [&] { nav->previous(); }},
        {"StoppedByHost", [&] { nav->stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        heard.clear();
        // A guide of its own each time: a finished one is in the history.
        ASSERT_TRUE(load(kFace, step("A") + step("B"), c.reason));
        nav->startOnForm(host);
        c.end();
        EXPECT_EQ(heard, (Heard{"shown A 1/2", std::string("ended ") + c.reason}));
        nav->stop();  // no guide on screen: nothing more is told
        EXPECT_EQ(heard.size(), 2u);
    }
}

TEST_F(LifecycleTest, AFreedTargetFormEndsTheGuide) {
    ASSERT_TRUE(loadSteps(step("A")));
    nav->startOnForm(host);
    sim.simScreen().freeForm(*host);
    host = nullptr;
    EXPECT_EQ(heard, (Heard{"shown A 1/1", "ended FormDestroyed"}));
}

TEST_F(LifecycleTest, AStepThatCannotBeShownEndsTheGuideWithTheError) {
    ASSERT_TRUE(loadSteps(step("A")));
    std::int32_t count = 0;
    ASSERT_FALSE(nav->loadStepsXml(
        "<Guide><GuideSteps>" + step("B", "", "Nope") + "</GuideSteps></Guide>", count));
    nav->startOnForm(host);
    nav->next();
    EXPECT_EQ(heard,
              (Heard{"shown A 1/2",
                     "ended Error " + internalText("步骤ID=B配置有错误！当前向导已终止！")}));
}

TEST_F(LifecycleTest, AStartWithNothingToShowSaysSo) {
    nav->setTargetForm(host);
    nav->start();  // no guide loaded
    sim.simProfiles().writeString("C:\\App\\Guide\\G.His", "G", "Bin", "1");
    ASSERT_TRUE(loadSteps(step("Lost", "DesktopIcoNav=\"Network\"")));
    nav->start();  // its only desktop icon is not on the desktop
    EXPECT_EQ(heard, (Heard{"ended NothingToShow " + internalText("未找到可展示的向导步骤"),
                            "ended NothingToShow " + nav->getLastError()}));
    EXPECT_FALSE(nav->getLastError().empty());
}

TEST_F(LifecycleTest, AHostMayEndTheGuideFromItsStepEvent) {
    ASSERT_TRUE(
        loadSteps(step("A") + step("B", "FindPath=\"Form1,Button1\" ExecuteTime=\"EBeforeShow\"")));
    events->setOnStepShown(
        [this](TFunNavigation& sender, std::string id, std::int32_t, std::int32_t) {
            heard.push_back("shown " + id);
            if (id == "B") {
                sender.stop();
            }
        });
    std::int32_t clicks = 0;
    sim.OnClick = [&clicks](platform::Point) { ++clicks; };
    nav->startOnForm(host);
    nav->next();
    EXPECT_EQ(heard, (Heard{"shown A", "shown B", "ended StoppedByHost"}));
    EXPECT_EQ(clicks, 0) << "the ended guide's step is not clicked";
}

}  // namespace
}  // namespace guide::navigation::testing
