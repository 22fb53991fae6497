// Walking through a guide on the simulated desktop: where start begins on the desktop and on a
// host form, next and previous at both ends, what a change of face does to the buttons, and a
// host showing its own texts over a form.
#include <algorithm>

#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

using Ids = std::vector<std::string>;

const std::string kFace = form("F", {"ACPreView", "ACNext"});

std::string step(const std::string& id, const std::string& attributes = "",
                 const std::string& formId = "F") {
    return "<Step ID=\"" + id + "\" FormID=\"" + formId + "\" " + attributes +
           "><Content Title=\"" + id + "\">Text of " + id + "</Content></Step>";
}

bool logs(const std::vector<std::string>& logged, const std::string& utf8) {
    return std::find(logged.begin(), logged.end(), internalText(utf8)) != logged.end();
}

// Steps appended by a load that stopped at this one, whose FormID names no face.
void appendStepWithoutFace(TFunNavigation& nav, const std::string& stepXml) {
    std::int32_t count = 0;
    ASSERT_FALSE(
        nav.loadStepsXml("<Guide><GuideSteps>" + stepXml + "</GuideSteps></Guide>", count));
}

TEST_F(SequencingTest, StartShowsTheFirstDesktopStepWhoseIconIsFoundAndNextVisitsTheRest) {
    ASSERT_TRUE(load(kFace, step("Lost", "DesktopIcoNav=\"Network\"") + step("Before") +
                                step("Bin", "DesktopIcoNav=\"Recycle Bin\"") +
                                step("Plain",
                                     "LightArea=\"0,0,100,50\" VerAlign=\"VATop\" "
                                     "HorAlign=\"HALeft\"") +
                                step("PC", "DesktopIcoNav=\"This PC\"")));
    nav->start();
    EXPECT_EQ(current(), "Bin");
    EXPECT_EQ(nav->state().StepIndex, 2);
    EXPECT_EQ(nav->getLastError(), "");
    EXPECT_TRUE(nav->isRunning());
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{0, 0, 1920, 1040}));
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{20, 100, 75, 70}));
    EXPECT_EQ(nav->getTitle(), "Bin");
    EXPECT_EQ(sim.windows().owner(nav->window().handle()), shell.listView) << "on the desktop";
    EXPECT_TRUE(nav->tracker().timer().enabled());
    EXPECT_EQ(nav->tracker().timer().interval(), 400u);
    EXPECT_TRUE(logs(logged, "无法获取桌面图标：Network"));
    EXPECT_FALSE(logs(logged, "无法获取桌面图标：This PC")) << "its icon was found";

    // A step without an icon after it is shown too, in the whole guided area.
    nav->next();
    EXPECT_EQ(current(), "Plain");
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{0, 0, 100, 50}));
    nav->next();
    EXPECT_EQ(current(), "PC");
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{20, 10, 75, 70}));
    EXPECT_EQ(history(), (Ids{"Bin", "Plain"}));
}

TEST_F(SequencingTest, StartWhenNoIconIsFoundShowsNothingAndSaysWhy) {
    nav->setTargetForm(host);
    ASSERT_TRUE(load(kFace, step("A", "DesktopIcoNav=\"Network\"") + step("B") +
                                step("C", "DesktopIcoNav=\"Printers\"")));
    nav->start();
    EXPECT_EQ(nav->getLastError(), internalText("图标\"Printers\"导航失败！"));
    EXPECT_TRUE(logs(logged, "无法获取桌面图标：Network"));
    EXPECT_TRUE(logs(logged, "无法获取桌面图标：Printers"));
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(nav->state().TargetForm, nullptr) << "a desktop guide leaves the form";
}

TEST_F(SequencingTest, StartOnAFormWhoseFirstStepHasNoFaceShowsNothingAndSaysWhy) {
    load(kFace, "");
    appendStepWithoutFace(*nav, step("A", "", "Nope"));
    nav->startOnForm(host);
    EXPECT_EQ(nav->getLastError(), internalText("步骤ID=A未找到对应的FormID"));
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_EQ(current(), "none");
}

TEST_F(SequencingTest, StartWithoutStepsOrWithoutATargetFormShowsNothing) {
    nav->start();
    EXPECT_EQ(nav->getLastError(), internalText("未找到可展示的向导步骤"));
    EXPECT_FALSE(nav->isRunning());

    ASSERT_TRUE(load(kFace, step("A")));
    try {
        nav->start();
        ADD_FAILURE() << "no target form, no desktop step: start raises";
    } catch (const TNavigationError& error) {
        EXPECT_EQ(error.what(), internalText("向导中未设置目标窗口"));
    }
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
}

TEST_F(SequencingTest, StartOnAFormShowsTheFirstStepOverTheFormWithTheFocusOnIt) {
    ASSERT_TRUE(load(kFace, step("A", "FindPath=\"Form1,Button1\"") + step("B")));
    nav->setOnButtonShow([](const std::string&, std::string&) { return false; });
    host->moveTo(150, 60, 640, 480);
    nav->startOnForm(host);
    EXPECT_EQ(current(), "A");
    EXPECT_TRUE(nav->isRunning());
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{150, 60, 640, 480}));
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{31, 41, 75, 25}));
    EXPECT_EQ(sim.focusWindow(), host->nativeWindow());
    EXPECT_EQ(sim.windows().owner(nav->window().handle()), host->nativeWindow());
    EXPECT_FALSE(nav->getOnButtonShow()) << "start forgets the host's filter";
    EXPECT_EQ(nav->getLastError(), "");
}

TEST_F(SequencingTest, AStepWhoseControlIsGoneIsShownWithoutATarget) {
    ASSERT_TRUE(load(kFace, step("A", "FindPath=\"Form1,Gone\"") + step("B")));
    nav->startOnForm(host);
    EXPECT_EQ(current(), "A");
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(nav->state().TargetRect, platform::Box{});
    EXPECT_EQ(nav->getLastError(), internalText("步骤:A 无法按路径：Form1,Gone 找到对应控件！"));
}

TEST_F(SequencingTest, NextAndPreviousEndTheGuideAtBothEnds) {
    const std::string steps = step("A") + step("B") + step("C");
    ASSERT_TRUE(load(kFace, steps));
    nav->startOnForm(host);
    nav->previous();
    EXPECT_FALSE(nav->isRunning()) << "before the first step";
    EXPECT_FALSE(nav->window().showing());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_TRUE(history().empty()) << "previous records nothing";

    ASSERT_TRUE(load(kFace, steps));
    nav->startOnForm(host);
    nav->next();
    EXPECT_EQ(current(), "B");
    nav->previous();
    EXPECT_EQ(current(), "A");
    nav->next();
    nav->next();
    EXPECT_EQ(current(), "C");
    EXPECT_EQ(history(), (Ids{"A", "B"}));
    nav->next();
    EXPECT_FALSE(nav->isRunning()) << "past the last step";
    EXPECT_FALSE(nav->window().showing());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_TRUE(nav->guide().faces().empty());
    EXPECT_EQ(history(), (Ids{"A", "B", "C"}));

    // The guide is unloaded; loaded again, every step has been shown.
    nav->start();
    EXPECT_FALSE(nav->isRunning());
    load(kFace, steps);
    EXPECT_TRUE(nav->guide().steps().empty());
    nav->start();
    EXPECT_FALSE(nav->isRunning());
    EXPECT_EQ(nav->getLastError(), internalText("未找到可展示的向导步骤"));
}

TEST_F(SequencingTest, PreviousAfterTheGuideWasLoadedAgainWithFewerStepsEndsIt) {
    ASSERT_TRUE(load(kFace, step("A") + step("B") + step("C")));
    nav->startOnForm(host);
    nav->next();
    nav->next();
    // Loaded again while the third step is on screen.
    ASSERT_TRUE(load(kFace, step("X"), "Other"));
    nav->previous();  // to the second step of a guide that has one
    EXPECT_FALSE(nav->isRunning());
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(nav->guide().steps().empty());
}

TEST_F(SequencingTest, AStepWithoutItsFaceEndsTheGuideWhenReached) {
    ASSERT_TRUE(load(kFace, step("A")));
    appendStepWithoutFace(*nav, step("B", "", "Nope"));
    nav->startOnForm(host);
    nav->next();
    EXPECT_EQ(nav->getLastError(), internalText("步骤ID=B配置有错误！当前向导已终止！"));
    EXPECT_FALSE(nav->isRunning());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_EQ(history(), Ids{"A"});
}

TEST_F(SequencingTest, TheSameFormKeepsTheButtonsAndAnotherRebuildsThem) {
    ASSERT_TRUE(
        load(kFace + form("Last", {"ACFinished"}), step("A") + step("B") + step("C", "", "Last")));
    nav->startOnForm(host);
    EXPECT_EQ(actions(), (Ids{"PageDown", "PageUp", "PagePos", "ACPreView", "ACNext"}));
    TButtonParams print;
    print.Action = "Print";
    ASSERT_TRUE(nav->addButton(print));
    const auto kept = nav->buttons().list();
    kept[3]->State = 1;

    nav->next();
    EXPECT_EQ(nav->buttons().list(), kept) << "the same buttons, the host's one included";
    EXPECT_EQ(kept[3]->State, 1);

    nav->next();
    EXPECT_EQ(actions(), (Ids{"PageDown", "PageUp", "PagePos", "ACFinished"}));
    EXPECT_EQ(nav->buttons().list()[0], kept[0]) << "the scroll-bar parts stay";
}

TEST_F(SequencingTest, ADesktopStepOnAWorkAreaAwayFromTheCornerKeepsItsSize) {
    sim.desktop().workArea = platform::Rect{60, 0, 1920, 1080};
    ASSERT_TRUE(load(kFace, step("Bin", "DesktopIcoNav=\"Recycle Bin\"")));
    nav->start();
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{60, 0, 1860, 1080}));
}

// The icon is where it is on screen whichever edge the taskbar takes: the target is the icon in
// the frame, the tracking leaves it there, and the click when leaving hits the icon's centre.
TEST_F(SequencingTest, ADesktopStepPointsAtAndClicksTheIconWhereverTheTaskbarIs) {
    const platform::Rect workAreas[] = {
        {0, 60, 1920, 1080}, {80, 0, 1920, 1080}, {0, 0, 1920, 1040}, {0, 0, 1840, 1080}};
    int guideNumber = 0;
    for (const platform::Rect& work : workAreas) {
        SCOPED_TRACE(::testing::Message() << work);
        sim.desktop().workArea = work;
        // A guide of its own each time: the history would leave out the steps shown before.
        ASSERT_TRUE(load(kFace,
                         step("Bin", "DesktopIcoNav=\"Recycle Bin\" ExecuteTime=\"EWhenNext\"") +
                             step("PC", "DesktopIcoNav=\"This PC\""),
                         "G" + std::to_string(++guideNumber)));
        std::vector<platform::Point> clicks;
        sim.OnClick = [&](platform::Point at) { clicks.push_back(at); };
        nav->start();
        ASSERT_TRUE(nav->isRunning());
        const platform::Box frame = nav->state().FrameRect;
        const platform::Box target = nav->state().TargetRect;
        // The icon at (20, 100)-(95, 170) on screen.
        EXPECT_EQ(
            (platform::Box{frame.x + target.x, frame.y + target.y, target.width, target.height}),
            (platform::Box{20, 100, 75, 70}));
        sim.advance(1000);
        EXPECT_EQ(nav->state().TargetRect, target) << "the tracking finds it where it is";
        nav->next();
        EXPECT_EQ(clicks, (std::vector<platform::Point>{{57, 135}}));
        nav->stop();
    }
}

// A desktop step that must be found when the guide loads is kept only when its icon is there.
TEST_F(SequencingTest, ADesktopStepThatMustBeFoundIsLeftOutWithoutItsIcon) {
    ASSERT_TRUE(load(kFace, step("Gone", "DesktopIcoNav=\"Nope\" ShowFlag=\"2\"") +
                                step("Bin", "DesktopIcoNav=\"Recycle Bin\" ShowFlag=\"2\"")));
    ASSERT_EQ(nav->guide().steps().size(), 1u);
    EXPECT_EQ(nav->guide().steps()[0]->ID, "Bin");
    EXPECT_TRUE(logs(logged, "步骤：Gone为无效导航点，忽略之"));
}

TEST_F(SequencingTest, AHostShowsItsOwnTextsOverItsForm) {
    nav->setTitle("Hello");
    nav->showOnForm(host);
    EXPECT_TRUE(nav->isRunning());
    EXPECT_TRUE(nav->window().showing());
    EXPECT_EQ(nav->state().FrameRect, (platform::Box{100, 50, 640, 480}));
    EXPECT_EQ(sim.focusWindow(), host->nativeWindow());
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(nav->getTitle(), "Hello");
    nav->stop();

    // Without a form the application's main form is taken: the first one made.
    sim.simScreen().addForm("Form2", "TForm2", 0, 0, 200, 100);
    nav->showOnForm(nullptr);
    EXPECT_EQ(nav->state().TargetForm, host);
    nav->stop();
}

TEST_F(SequencingTest, ShowOnFormNeedsAForm) {
    sim.simScreen().freeForm(*host);
    EXPECT_THROW(nav->showOnForm(nullptr), TNavigationError);
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
}

TEST_F(SequencingTest, NextAfterAHostShowedItsOwnTextsGoesToTheSecondStep) {
    ASSERT_TRUE(load(kFace, step("A") + step("B") + step("C")));
    nav->showOnForm(host);
    EXPECT_EQ(nav->getGuideID(), "");
    nav->next();
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(nav->getTitle(), "B");
    THistoryFile anySection(sim.profiles(), "C:\\App\\Guide\\G.His", "");
    anySection.read();
    EXPECT_TRUE(anySection.keys().empty()) << "no step was on screen to record";
    EXPECT_TRUE(history().empty());
}

// The history follows the screen: without a step on screen next and previous show nothing and
// record nothing.
TEST_F(SequencingTest, NextAndPreviousDoNothingWhileNothingIsShown) {
    ASSERT_TRUE(load(kFace, step("A") + step("B") + step("C")));
    nav->next();
    nav->next();
    nav->previous();
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(history().empty());
    nav->startOnForm(host);
    EXPECT_EQ(current(), "A") << "start still shows the first step";
    nav->stop();
    nav->next();
    EXPECT_EQ(history(), Ids{}) << "a stopped guide's step is not recorded by a later next";
}

// A host that loads the guide again while a step is on screen keeps that step recorded as shown,
// and the user's next goes on after it in the steps loaded then.
TEST_F(SequencingTest, AReloadKeepsTheStepOnScreenRecordedAsShown) {
    ASSERT_TRUE(load(kFace, step("A") + step("B") + step("C")));
    nav->startOnForm(host);
    nav->next();
    ASSERT_EQ(current(), "B");
    ASSERT_TRUE(load(kFace, step("A") + step("B") + step("C")));
    EXPECT_EQ(history(), (Ids{"A", "B"}));
    EXPECT_EQ(nav->guide().steps().size(), 1u);  // only C is left to show
    nav->next();
    EXPECT_EQ(current(), "C");
    nav->next();
    EXPECT_EQ(history(), (Ids{"A", "B", "C"}));
    EXPECT_FALSE(nav->isRunning());
}

// Loading a step that is kept only when its target is found probes that target; what is on
// screen (its texts, target, highlight and the last error) stays as it was.
TEST_F(SequencingTest, ProbingAStepForLoadingLeavesTheStepOnScreenAlone) {
    ASSERT_TRUE(load(kFace,
                     "<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\">"
                     "<HighLight AlphaBlend=\"77\"/><Content Title=\"A\">a</Content></Step>"));
    nav->startOnForm(host);
    const TNavState before = nav->state();
    ASSERT_EQ(nav->getLastError(), "");
    std::int32_t count = 0;
    for (const char* target : {"DesktopIcoNav=\"No such icon\"", "FindPath=\"Form1,Nothing\"",
                               "FindPath=\"Form1,Edit1\""}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(nav->loadStepsXml(
            "<Guide><GuideSteps><Step ID=\"P\" FormID=\"F\" ShowFlag=\"2\" " + std::string(target) +
                "><Content Title=\"P\">p</Content></Step></GuideSteps></Guide>",
            count));
        EXPECT_EQ(current(), "A");
        EXPECT_EQ(nav->getTitle(), "A");
        EXPECT_EQ(nav->getContent(), "a");
        EXPECT_EQ(nav->state().TargetRect, before.TargetRect);
        EXPECT_EQ(nav->state().TargetControl, before.TargetControl);
        EXPECT_EQ(nav->state().Face.HighLightParams, before.Face.HighLightParams);
        // The load reports on its own steps; the probe adds no failure of a target.
        EXPECT_EQ(nav->getLastError().find("No such icon"), std::string::npos);
        EXPECT_EQ(nav->getLastError().find("Form1,Nothing"), std::string::npos);
    }
    // The found one was kept; the others were logged as left out, with their IDs.
    EXPECT_EQ(nav->guide().steps().back()->ID, "P");
    EXPECT_EQ(nav->guide().stepOutcomes().back().Fate, TStepFate::Kept);
}

TEST_F(SequencingTest, StopHidesTheOverlayAndUnloadsTheGuide) {
    ASSERT_TRUE(load(kFace, step("A") + step("B")));
    nav->startOnForm(host);
    nav->stop();
    EXPECT_FALSE(nav->isRunning());
    EXPECT_FALSE(nav->window().showing());
    EXPECT_FALSE(nav->tracker().timer().enabled());
    EXPECT_EQ(current(), "none");
    EXPECT_EQ(nav->state().TargetRect, platform::Box{});
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_TRUE(nav->guide().faces().empty());
    EXPECT_TRUE(history().empty());
    nav->start();
    EXPECT_FALSE(nav->isRunning()) << "nothing to show until the guide is loaded again";
}

}  // namespace
}  // namespace guide::navigation::testing
