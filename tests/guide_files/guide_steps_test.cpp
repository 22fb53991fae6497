// Loading steps: which steps are kept, counted and reported.
#include <gtest/gtest.h>

#include "guide_test_support.h"

namespace guide::navigation::testing {
namespace {

// Keeps the order of Steps, so the expectations check the sequence as well as the selection.
std::vector<std::string> stepIds(const TFunNavigation& nav) {
    std::vector<std::string> ids;
    for (const auto& step : nav.Steps) {
        ids.push_back(step->ID);
    }
    return ids;
}

class Steps : public ::testing::Test {
  protected:
    // Loads a guide of one form "F" and the steps; the history holds the given keys.
    bool load(const std::string& steps, const std::vector<std::string>& history = {}) {
        // The keys must be there before parseConfig runs, because shown steps are sorted out
        // during the load. G.His is the history that goes with G.xml.
        for (const std::string& key : history) {
            f.sim.simProfiles().writeString("C:\\App\\Guide\\G.His", "G", key, "1");
        }
        f.addGuide("G.xml", guideWithSteps(steps));
        return f.nav().parseConfig("", "Guide\\G.xml");
    }
    GuideFixture f;
};

TEST_F(Steps, OnlyStepElementsWithAnIdAreSteps) {
    ASSERT_TRUE(
        load("<Step ID=\"A\" FormID=\"F\"/><!-- c --><Other ID=\"X\" FormID=\"F\"/>"
             "<Step FormID=\"F\"/><Step ID=\" \" FormID=\"F\"/><Step ID=\"B\" FormID=\"F\"/>"
             "<step ID=\"C\" FormID=\"F\"/>"));
    // Dropped are the comment, the Other element, the steps with a missing or blank ID, and the
    // lower-case step: element names are compared with case, unlike step IDs in the history.
    EXPECT_EQ(stepIds(f.nav()), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(f.logged(msg("找到有效步数：2")));
}

TEST_F(Steps, ShownStepsAreLeftOutIgnoringCase) {
    ASSERT_TRUE(
        load("<Step ID=\"Step1\" FormID=\"F\"/><Step ID=\"Step2\" FormID=\"F\"/>"
             "<Step ID=\"Step3\" FormID=\"F\" ShowFlag=\"1\"/>",
             {"STEP1", "step3"}));
    // Step1 matches STEP1 and goes; Step3 is in the history as well but stays because of ShowFlag
    // 1. Only Step2 is new, hence the count of 1.
    EXPECT_EQ(stepIds(f.nav()), (std::vector<std::string>{"Step2", "Step3"}));
    EXPECT_TRUE(f.logged(msg("步骤：Step1已提示过，忽略之")));
    EXPECT_TRUE(f.logged(msg("找到有效步数：1")));  // ShowFlag 1 is shown but not counted
    EXPECT_EQ(f.nav().getLastError(), "");
}

TEST_F(Steps, AGuideWhoseStepsWereAllShownAddsNothing) {
    ASSERT_TRUE(load(
        "<Step ID=\"A\" FormID=\"F\"/><Step ID=\"Always\" FormID=\"F\" ShowFlag=\"1\"/>", {"a"}));
    // Always would be kept for its ShowFlag 1, but it does not count, and with a count of 0
    // nothing is added. A step of this kind appears only along with one still to be shown.
    EXPECT_TRUE(f.nav().Steps.empty());
    EXPECT_EQ(f.nav().getLastError(), msg("当前所有向导步骤已经提示过，不需要再提示!"));
    EXPECT_EQ(f.nav().Faces.size(), 1u);  // the load itself succeeded
}

TEST_F(Steps, AStepWithAnUnknownFormStopsTheLoad) {
    // This load supplies form F and step A, to which the calls below append.
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    std::int32_t count = -1;
    const std::string more = guideWithSteps(
        "<Step ID=\"B\" FormID=\"F\"/><Step ID=\"C\" FormID=\"Nope\"/><Step ID=\"D\" "
        "FormID=\"F\"/>");
    EXPECT_FALSE(f.nav().loadStepsXml(more, count));
    EXPECT_EQ(f.nav().getLastError(), msg("当前向导步骤：ID=C 未找到对应的FormID"));
    // Steps appended before stay, the failing one too.
    EXPECT_EQ(stepIds(f.nav()), (std::vector<std::string>{"A", "B", "C"}));
    // B and the failing C are counted, D is never reached, and A belongs to the earlier load.
    EXPECT_EQ(count, 2);
}

TEST_F(Steps, LoadStepsXmlAppendsAndCounts) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    std::int32_t count = -1;
    EXPECT_TRUE(f.nav().loadStepsXml(
        guideWithSteps("<Step ID=\"B\" FormID=\"F\"/><Step ID=\"C\" FormID=\"F\" ShowFlag=\"1\"/>"),
        count));
    // Each call counts afresh: B alone counts here, since C has ShowFlag 1 and A was there before.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(stepIds(f.nav()), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Steps, ReportsWhatStopsALoad) {
    // A value no load here would produce, to tell an untouched count from one set to 0. Without a
    // face the call returns before it writes the count; once a face is loaded, the count is reset
    // even though the text has no root.
    std::int32_t count = 7;
    EXPECT_FALSE(f.nav().loadStepsXml(guideWithSteps(""), count));
    EXPECT_TRUE(f.logged(msg("请先执行parseConfig加载必要的界面配置！")));
    EXPECT_EQ(count, 7);  // not touched

    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    EXPECT_FALSE(f.nav().loadStepsXml("<?xml version=\"1.0\"?>", count));
    EXPECT_TRUE(f.logged(msg("未找到ＸＭＬ根结点！")));
    EXPECT_EQ(count, 0);

    EXPECT_FALSE(f.nav().loadSteps("", "C:\\App\\Guide\\Missing.xml", count));
    EXPECT_TRUE(f.logged(msg("传入的Steps文件C:\\App\\Guide\\Missing.xml 不存在！")));

    // Malformed XML is the one case here that throws; the others return false and leave a message
    // in the log.
    EXPECT_THROW(f.nav().loadStepsXml("<Guide><GuideSteps></Guide>", count), std::exception);
}

// Until target resolution exists, a step that must be found at load time cannot be, and is left
// out with its report.
TEST_F(Steps, AStepThatMustBeFoundAtLoadTimeIsLeftOutForNow) {
    ASSERT_TRUE(
        load("<Step ID=\"A\" FormID=\"F\"/><Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\" "
             "FindPath=\"Form1,Button1\"/>"));
    // Leaving out Found does not fail the load: A is kept and parseConfig still succeeds.
    EXPECT_EQ(stepIds(f.nav()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(f.logged(msg("步骤：Found为无效导航点，忽略之")));
}

TEST_F(Steps, ALightAreaWithFewerNumbersKeepsTheRest) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\" LightArea=\"5,6\"/>"));
    // The numbers are taken in the order X, Y, Width, Height, so "5,6" sets the position and the
    // size stays 0.
    const TParamsCfg& light = f.nav().Steps[0]->Face.HighLightParams;
    EXPECT_EQ((std::vector<int>{light.X, light.Y, light.Width, light.Height}),
              (std::vector<int>{5, 6, 0, 0}));
}

}  // namespace
}  // namespace guide::navigation::testing
