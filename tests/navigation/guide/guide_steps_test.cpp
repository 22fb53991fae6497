// Loading steps: which steps are kept, counted and reported.
#include <gtest/gtest.h>

#include "guide_test_support.h"

namespace guide::navigation::testing {
namespace {

class Steps : public ::testing::Test {
  protected:
    // Loads a guide of one form "F" and the steps; the history holds the given keys.
    bool load(const std::string& steps, const std::vector<std::string>& history = {}) {
        for (const std::string& key : history) {
            f.sim.simProfiles().writeString("C:\\App\\Guide\\G.His", "G", key, "1");
        }
        f.addGuide("G.xml", guideWithSteps(steps));
        return f.guide().parseConfig("", "Guide\\G.xml");
    }
    GuideFixture f;
};

TEST_F(Steps, OnlyStepElementsWithAnIdAreSteps) {
    ASSERT_TRUE(
        load("<Step ID=\"A\" FormID=\"F\"/><!-- c --><Other ID=\"X\" FormID=\"F\"/>"
             "<Step FormID=\"F\"/><Step ID=\" \" FormID=\"F\"/><Step ID=\"B\" FormID=\"F\"/>"
             "<step ID=\"C\" FormID=\"F\"/>"));
    EXPECT_EQ(stepIds(f.guide()), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(f.logged(msg("找到有效步数：2")));
}

TEST_F(Steps, ShownStepsAreLeftOutIgnoringCase) {
    ASSERT_TRUE(
        load("<Step ID=\"Step1\" FormID=\"F\"/><Step ID=\"Step2\" FormID=\"F\"/>"
             "<Step ID=\"Step3\" FormID=\"F\" ShowFlag=\"1\"/>",
             {"STEP1", "step3"}));
    EXPECT_EQ(stepIds(f.guide()), (std::vector<std::string>{"Step2", "Step3"}));
    EXPECT_TRUE(f.logged(msg("步骤：Step1已提示过，忽略之")));
    EXPECT_TRUE(f.logged(msg("找到有效步数：1")));  // ShowFlag 1 is shown but not counted
    EXPECT_EQ(f.lastError(), "");
}

TEST_F(Steps, AGuideWhoseStepsWereAllShownAddsNothing) {
    ASSERT_TRUE(load(
        "<Step ID=\"A\" FormID=\"F\"/><Step ID=\"Always\" FormID=\"F\" ShowFlag=\"1\"/>", {"a"}));
    EXPECT_TRUE(f.guide().steps().empty());
    EXPECT_EQ(f.lastError(), msg("当前所有向导步骤已经提示过，不需要再提示!"));
    EXPECT_EQ(f.guide().faces().size(), 1u);  // the load itself succeeded
}

TEST_F(Steps, AStepWithAnUnknownFormStopsTheLoad) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    std::int32_t count = -1;
    const std::string more = guideWithSteps(
        "<Step ID=\"B\" FormID=\"F\"/><Step ID=\"C\" FormID=\"Nope\"/><Step ID=\"D\" "
        "FormID=\"F\"/>");
    EXPECT_FALSE(f.guide().loadStepsXml(more, count));
    EXPECT_EQ(f.lastError(), msg("当前向导步骤：ID=C 未找到对应的FormID"));
    // Steps appended before stay, the failing one too.
    EXPECT_EQ(stepIds(f.guide()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(count, 2);
}

// An ID the history cannot hold would be shown at every start: the load says so, and keeps the
// step.
TEST_F(Steps, AStepIdTheHistoryCannotHoldIsReported) {
    for (const std::string id : {"a=b", ";x", "[x", "a\\nb"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(load("<Step ID=\"Fine\" FormID=\"F\"/><Step ID=\"" + id + "\" FormID=\"F\"/>"));
        ASSERT_EQ(f.guide().steps().size(), 2u);
        const std::string kept = f.guide().steps()[1]->ID;
        EXPECT_EQ(f.lastError(), msg("步骤ID无法记入向导历史，每次都会提示：") + kept);
    }
    // Steps shown every time are never looked up in the history.
    ASSERT_TRUE(
        load("<Step ID=\"a=b\" FormID=\"F\" ShowFlag=\"1\"/><Step ID=\"B\" FormID=\"F\"/>"));
    EXPECT_EQ(f.lastError(), "");
}

TEST_F(Steps, LoadStepsXmlAppendsAndCounts) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    std::int32_t count = -1;
    EXPECT_TRUE(f.guide().loadStepsXml(
        guideWithSteps("<Step ID=\"B\" FormID=\"F\"/><Step ID=\"C\" FormID=\"F\" ShowFlag=\"1\"/>"),
        count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stepIds(f.guide()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Steps, ReportsWhatStopsALoad) {
    std::int32_t count = 7;
    EXPECT_FALSE(f.guide().loadStepsXml(guideWithSteps(""), count));
    EXPECT_TRUE(f.logged(msg("请先执行parseConfig加载必要的界面配置！")));
    EXPECT_EQ(count, 7);  // not touched

    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    EXPECT_FALSE(f.guide().loadStepsXml("<?xml version=\"1.0\"?>", count));
    EXPECT_TRUE(f.logged(msg("未找到ＸＭＬ根结点！")));
    EXPECT_EQ(count, 0);

    EXPECT_FALSE(f.guide().loadSteps("", "C:\\App\\Guide\\Missing.xml", count));
    EXPECT_TRUE(f.logged(msg("传入的Steps文件C:\\App\\Guide\\Missing.xml 不存在！")));

    EXPECT_THROW(f.guide().loadStepsXml("<Guide><GuideSteps></Guide>", count), std::exception);
}

// A step that must be found at load time is kept only when the target probe finds it; without a
// probe none is found. The probe sees the step's target (its control and its desktop icon)
// before its face and texts are read.
TEST_F(Steps, AStepThatMustBeFoundAtLoadTimeAsksTheTargetProbe) {
    const std::string steps =
        "<Step ID=\"A\" FormID=\"F\"/><Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\" "
        "FindPath=\"Form1,Button1\" DesktopIcoNav=\"Bin\"/><Step ID=\"Lost\" FormID=\"F\" "
        "ShowFlag=\"2\" FindPath=\"Form1,Gone\"/>";
    ASSERT_TRUE(load(steps));
    EXPECT_EQ(stepIds(f.guide()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(f.logged(msg("步骤：Found为无效导航点，忽略之")));

    std::vector<std::string> asked;
    f.guide().setTargetProbe([&asked](const TStepsCfg& step) {
        asked.push_back(step.FindPath + "|" + step.DesktopIcoNav + "|" + step.FormID);
        return step.FindPath == "Form1,Button1";
    });
    ASSERT_TRUE(load(steps));
    EXPECT_EQ(stepIds(f.guide()), (std::vector<std::string>{"A", "Found"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"Form1,Button1|Bin|", "Form1,Gone||"}));
    EXPECT_TRUE(f.logged(msg("步骤：Lost为无效导航点，忽略之")));
    EXPECT_TRUE(f.logged(msg("找到有效步数：2")));
}

// Every child of "GuideSteps" but comments has a fate, in document order.
TEST_F(Steps, SaysWhyEachStepWasLeftOut) {
    using F = TStepFate;
    ASSERT_TRUE(
        load("<Step ID=\"Seen\" FormID=\"F\"/><!-- c --><Note/><Step FormID=\"F\"/>"
             "<Step ID=\"New\" FormID=\"F\"/><Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\"/>",
             {"seen"}));
    EXPECT_EQ(f.guide().stepOutcomes(),
              (std::vector<TStepOutcome>{{"Step", "Seen", F::ShownBefore},
                                         {"Note", "", F::NoStep},
                                         {"Step", "", F::WithoutId},
                                         {"Step", "New", F::Kept},
                                         {"Step", "Found", F::TargetNotFound}}));

    // Shown every time, but alone: nothing is loaded.
    ASSERT_TRUE(load("<Step ID=\"Seen\" FormID=\"F\"/><Step ID=\"A\" FormID=\"F\" ShowFlag=\"1\"/>",
                     {"seen"}));
    EXPECT_EQ(f.guide().stepOutcomes(),
              (std::vector<TStepOutcome>{{"Step", "Seen", F::ShownBefore},
                                         {"Step", "A", F::NothingLeftToShow}}));

    // A failed load loads none: steps before the failing one too, and those after it.
    EXPECT_FALSE(
        load("<Step ID=\"A\" FormID=\"F\"/><Step ID=\"B\" FormID=\"X\"/><Other/>"
             "<Step ID=\"C\" FormID=\"F\"/>"));
    EXPECT_EQ(f.guide().stepOutcomes(), (std::vector<TStepOutcome>{{"Step", "A", F::NotLoaded},
                                                                   {"Step", "B", F::NotLoaded},
                                                                   {"Other", "", F::NoStep},
                                                                   {"Step", "C", F::NotLoaded}}));
}

TEST_F(Steps, ALoadThatStopsListsTheStepsItDidNotReach) {
    using F = TStepFate;
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    std::int32_t count = 0;
    EXPECT_FALSE(f.guide().loadStepsXml(
        guideWithSteps("<Step ID=\"B\" FormID=\"X\"/><Step ID=\"C\" FormID=\"F\"/>"), count));
    // B stays in the steps, as the load leaves what it appended.
    EXPECT_EQ(f.guide().stepOutcomes(),
              (std::vector<TStepOutcome>{{"Step", "B", F::Kept}, {"Step", "C", F::NotLoaded}}));
}

TEST_F(Steps, ALightAreaWithFewerNumbersKeepsTheRest) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\" LightArea=\"5,6\"/>"));
    const TParamsCfg& light = f.guide().steps()[0]->Face.HighLightParams;
    EXPECT_EQ((std::vector<int>{light.X, light.Y, light.Width, light.Height}),
              (std::vector<int>{5, 6, 0, 0}));
}

}  // namespace
}  // namespace guide::navigation::testing
