// Texts, events, the target rectangle, the light area and reporting.
#include "nav_fixture.h"
#include "navigation/guide/guide_elements.h"

namespace guide::navigation::testing {
namespace {

struct TargetCase {
    std::int32_t x, y, width, height;
    platform::Box expected;
    friend std::ostream& operator<<(std::ostream& out, const TargetCase& c) {
        return out << c.x << "," << c.y << "," << c.width << "," << c.height;
    }
};

class TargetRectCases : public NavigationTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetRectCases, StartOnePixelInside) {
    const TargetCase& c = GetParam();
    nav->targetRect(c.x, c.y, c.width, c.height);
    EXPECT_EQ(nav->state().TargetRect, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rects, TargetRectCases,
                         ::testing::Values(TargetCase{10, 20, 30, 40, {11, 21, 30, 40}},
                                           TargetCase{0, 0, 0, 0, {1, 1, 0, 0}},
                                           TargetCase{-5, -1, 7, 3, {-4, 0, 7, 3}}));

TEST_F(NavigationTest, TitleAndContentInvalidateOnlyWhenTheTextChanges) {
    struct Setter {
        void (TFunNavigation::*set)(const std::string&);
        std::string (TFunNavigation::*get)();
    };
    for (Setter s : {Setter{&TFunNavigation::setTitle, &TFunNavigation::getTitle},
                     Setter{&TFunNavigation::setContent, &TFunNavigation::getContent}}) {
        nav->paging().TopLine = 0;  // a laid-out text
        (nav.get()->*s.set)("");
        EXPECT_TRUE(nav->paging().valid()) << "the same (empty) text changes nothing";
        (nav.get()->*s.set)("第一步");
        EXPECT_EQ((nav.get()->*s.get)(), "第一步");
        EXPECT_FALSE(nav->paging().valid());
        nav->paging().TopLine = 3;
        (nav.get()->*s.set)("第一步");
        EXPECT_EQ(nav->paging().TopLine, 3);
    }
    EXPECT_EQ(nav->redrawRequests(), 0) << "nothing is redrawn";
}

TEST_F(NavigationTest, RefreshInvalidatesAndRedrawsWhichDoesNothingWhileHidden) {
    nav->paging().TopLine = 2;
    nav->refresh();
    EXPECT_FALSE(nav->paging().valid());
    EXPECT_EQ(nav->redrawRequests(), 1);
    EXPECT_EQ(nav->getLastError(), "");
}

TEST_F(NavigationTest, EventsAreStoredAndHandedBack) {
    int clicks = 0;
    nav->setOnButtonClick(
        [&](TFunNavigation&, const std::string&, const std::string&, std::string&) { ++clicks; });
    nav->setOnButtonShow([](const std::string& action, std::string&) { return action == "A"; });
    static int webCalls = 0;
    TOpenWebProc web = [](TFunNavigation*, const std::string&, std::string&) { ++webCalls; };
    nav->setOnOpenWeb(web);

    std::string text;
    nav->getOnButtonClick()(*nav, "X", "Y", text);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(nav->getOnButtonShow()("A", text));
    EXPECT_FALSE(nav->getOnButtonShow()("B", text));
    EXPECT_EQ(nav->getOnOpenWeb(), web);
    nav->setOnButtonClick(nullptr);
    EXPECT_FALSE(nav->getOnButtonClick());
    EXPECT_EQ(nav->getGuideID(), "");
    ASSERT_TRUE(loadGuide("DesktopGuide"));
    EXPECT_EQ(nav->getGuideID(), "DesktopGuide");
}

struct LightCase {
    const char* name;
    platform::Box target;
    std::int32_t x, y, width, height;
    TVerAlign ver;
    THorAlign hor;
    platform::Box expected;
    friend std::ostream& operator<<(std::ostream& out, const LightCase& c) { return out << c.name; }
};

class LightAreaCases : public NavigationTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightAreaCases, PlaceAFixedAreaInTheTargetOrTheFrame) {
    const LightCase& c = GetParam();
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 100, 50, 800, 600);
    nav->setTargetForm(&host);
    // The host's target counts from the frame's edge, one pixel outside.
    nav->targetRect(c.target.x - 1, c.target.y - 1, c.target.width, c.target.height);
    nav->setLightArea(c.x, c.y, c.width, c.height, c.ver, c.hor);
    EXPECT_EQ(nav->state().TargetRect, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, LightAreaCases,
    ::testing::Values(
        LightCase{"frameCentre", {}, 0, 0, 200, 100, VAMid, HAMid, {300, 250, 200, 100}},
        LightCase{"frameCorner", {}, 5, 7, 20, 10, VATop, HALeft, {5, 7, 20, 10}},
        LightCase{"frameBottomRight", {}, -1, -2, 20, 10, VABottom, HARight, {779, 588, 20, 10}},
        LightCase{"targetCentre", {10, 20, 31, 41}, 0, 0, 10, 10, VAMid, HAMid, {20, 35, 10, 10}},
        LightCase{"oddHalvesTruncate", {0, 0, -5, 7}, 0, 0, 3, 3, VAMid, HAMid, {-3, 2, 3, 3}},
        LightCase{"noWidthKeepsTarget", {1, 2, 3, 4}, 9, 9, 0, 10, VATop, HALeft, {1, 2, 3, 4}},
        LightCase{"noHeightKeepsTarget", {1, 2, 3, 4}, 9, 9, 10, -1, VATop, HALeft, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The guide and the object report through one reporter: the host's last error and log sink.
TEST_F(NavigationTest, TheGuidesReportsReachTheHost) {
    std::vector<std::string> logged;
    nav->setLogSink([&](const std::string& text) { logged.push_back(text); });
    EXPECT_FALSE(nav->parseConfig("", "Guide\\Missing.xml"));
    const std::string missing = internalText("文件C:\\App\\Guide\\Missing.xml 不存在！");
    EXPECT_EQ(nav->getLastError(), missing);
    ASSERT_TRUE(loadGuide("G"));
    EXPECT_EQ(nav->getLastError(), "");
    EXPECT_EQ(logged, (std::vector<std::string>{missing, internalText("找到有效步数：1")}));
}

TEST_F(NavigationTest, StopHidesAndUnloadsTheGuide) {
    ASSERT_TRUE(loadGuide("G"));
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 300, 200);
    nav->setTargetForm(&host);
    nav->start();
    ASSERT_EQ(nav->state().CurrentStep, nav->guide().steps().back().get());
    ASSERT_TRUE(nav->isRunning());
    nav->targetRect(0, 1, 3, 4);
    nav->setOnButtonShow([](const std::string&, std::string&) { return true; });
    nav->tracker().timer().setEnabled(true);
    nav->stop();
    EXPECT_FALSE(nav->isRunning());
    EXPECT_TRUE(nav->guide().faces().empty());
    EXPECT_TRUE(nav->guide().steps().empty());
    EXPECT_EQ(nav->state().CurrentStep, nullptr);
    EXPECT_EQ(nav->state().TargetRect, platform::Box{});
    EXPECT_FALSE(nav->getOnButtonShow());
    EXPECT_FALSE(nav->tracker().timer().enabled());
    EXPECT_FALSE(nav->window().showing());
}

}  // namespace
}  // namespace guide::navigation::testing
