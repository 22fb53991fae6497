// How far the user is: the steps a run shows after the history and ShowFlag had their say, the
// place of each step among them, and the progress text a face writes.
#include <gtest/gtest.h>

#include "guide_test_support.h"
#include "navigation/guide/step_progress.h"

namespace guide::navigation::testing {
namespace {

// The guide's steps: A and B shown once, Always every time, Found only when its target is found
// at load time, Icon on the desktop.
struct TCountCase {
    const char* name;
    std::string steps;
    std::vector<std::string> history;
    bool targetsFound;
    std::int32_t stepsOfRun;
};

class ProgressCount : public ::testing::TestWithParam<TCountCase> {};

TEST_P(ProgressCount, CountsTheStepsThisRunShows) {
    const TCountCase& c = GetParam();
    GuideFixture f;
    for (const std::string& key : c.history) {
        f.sim.simProfiles().writeString("C:\\App\\Guide\\G.His", "G", key, "1");
    }
    f.guide().setTargetProbe([&c](const TStepsCfg&) { return c.targetsFound; });
    f.addGuide("G.xml", guideWithSteps(c.steps));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    EXPECT_EQ(f.guide().stepsOfRun(), c.stepsOfRun);
}

const std::string kOnce = "<Step ID=\"A\" FormID=\"F\"/><Step ID=\"B\" FormID=\"F\"/>";
const std::string kAlways = "<Step ID=\"Always\" FormID=\"F\" ShowFlag=\"1\"/>";
const std::string kFound = "<Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\" FindPath=\"F,X\"/>";
const std::string kIcon = "<Step ID=\"Icon\" FormID=\"F\" DesktopIcoNav=\"Bin\"/>";

INSTANTIATE_TEST_SUITE_P(
    HistoryAndShowFlag, ProgressCount,
    ::testing::Values(
        TCountCase{"NothingSeenYet", kOnce + kAlways, {}, true, 3},
        TCountCase{"ASeenStepIsNotShownAgain", kOnce + kAlways, {"a"}, true, 2},
        TCountCase{"AStepShownEveryTimeCountsThoughSeen", kOnce + kAlways, {"always"}, true, 3},
        TCountCase{"EverythingSeenLeavesNothingToCount", kOnce + kAlways, {"A", "b"}, true, 0},
        TCountCase{"AStepWhoseTargetIsFoundCounts", kOnce + kFound, {}, true, 3},
        TCountCase{"AStepWhoseTargetIsNotFoundIsLeftOut", kOnce + kFound, {}, false, 2},
        TCountCase{"ARunStartsAtTheFirstDesktopStep", kOnce + kIcon + kAlways, {}, true, 2},
        TCountCase{"ASeenStepBeforeTheDesktopStepChangesNothing", kOnce + kIcon, {"b"}, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepProgress, PlacesTheCurrentStepAmongTheStepsOfTheRun) {
    EXPECT_EQ(stepProgress(4, 0, 0), (TStepProgress{1, 4}));
    EXPECT_EQ(stepProgress(4, 0, 3), (TStepProgress{4, 4}));
    EXPECT_EQ(stepProgress(5, 2, 2), (TStepProgress{1, 3})) << "a run from a desktop step";
    EXPECT_EQ(stepProgress(5, 2, 4), (TStepProgress{3, 3}));
    EXPECT_EQ(stepProgress(5, 2, 1), (TStepProgress{1, 4})) << "gone back before the run's first";
    EXPECT_EQ(stepProgress(0, 0, 0), (TStepProgress{})) << "no step";
    EXPECT_EQ(stepProgress(3, 0, 3), (TStepProgress{})) << "past the last step";
    EXPECT_EQ(stepProgress(3, 0, -1), (TStepProgress{})) << "no current step";
}

TEST(StepProgress, WritesTheNumbersIntoTheFormat) {
    const TStepProgress progress{2, 5};
    EXPECT_EQ(formatProgress("{step} / {steps}", progress), "2 / 5");
    EXPECT_EQ(formatProgress(msg("第{step}步，共{steps}步"), progress), msg("第2步，共5步"));
    EXPECT_EQ(formatProgress("{steps}{step}{steps}", progress), "525");
    EXPECT_EQ(formatProgress("{Step} {step", progress), "{Step} {step") << "only the exact names";
    EXPECT_EQ(formatProgress("", progress), "");
}

TEST(StepProgress, AFaceMayPlaceAProgressTextWithTheTitlesParameters) {
    GuideFixture f;
    f.addGuide(
        "G.xml",
        "<Guide ID=\"G\"><Forms><Form ID=\"F\"><MessageBox><Progress Format=\"{step} / "
        "{steps}\" ExtendRect=\"1,2,3,4\" FontSize=\"9\" FontColor=\"255\" "
        "VerAlign=\"VABottom\" HorAlign=\"HARight\"/></MessageBox></Form>"
        "<Form ID=\"Plain\"/></Forms><GuideSteps><Step ID=\"S\" FormID=\"Plain\"><MessageBox>"
        "<Progress Format=\"{step}\"/></MessageBox></Step></GuideSteps></Guide>");
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    const TContentCfg& face = f.guide().faces()[0]->Content;
    EXPECT_EQ(face.ProgressFormat, "{step} / {steps}");
    EXPECT_EQ(face.ProgressParams.ExtendRect, (platform::Rect{1, 2, 3, 4}));
    EXPECT_EQ(face.ProgressParams.Font, (TNavFont{msg("宋体"), 9, 0xFFFF0000u}));
    EXPECT_EQ(face.ProgressParams.VerAlign, VABottom);
    EXPECT_EQ(face.ProgressParams.HorAlign, HARight);
    EXPECT_EQ(f.guide().faces()[1]->Content.ProgressFormat, "") << "off unless a face asks";
    EXPECT_EQ(f.guide().steps()[0]->Face.ProgressFormat, "{step}") << "a step's own face";
}

TEST(Keyboard, IsOnlyWhenTheGuidesRootAsksForIt) {
    for (const auto& [root, on] :
         std::vector<std::pair<std::string, bool>>{{"<Guide ID=\"G\" Keyboard=\"1\">", true},
                                                   {"<Guide ID=\"G\" Keyboard=\" TRUE \">", true},
                                                   {"<Guide ID=\"G\" Keyboard=\"0\">", false},
                                                   {"<Guide ID=\"G\" Keyboard=\"yes\">", false},
                                                   {"<Guide ID=\"G\">", false}}) {
        SCOPED_TRACE(root);
        GuideFixture f;
        f.addGuide("G.xml", root +
                                "<Forms><Form ID=\"F\"/></Forms><GuideSteps><Step ID=\"S\" "
                                "FormID=\"F\"/></GuideSteps></Guide>");
        ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
        EXPECT_EQ(f.guide().keyboard(), on);
    }
}

}  // namespace
}  // namespace guide::navigation::testing
