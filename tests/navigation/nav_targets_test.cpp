// What a step points at: its control found by name path, a light area inside it or inside the
// guided area, and the reports of a failed search; the host's own targeting operations.
#include <algorithm>
#include <functional>

#include <limits>

#include "nav_fixture.h"
#include "navigation/guide/guide_elements.h"

namespace guide::navigation::testing {
namespace {

using platform::sim::SimHostControl;
using platform::sim::SimHostForm;

// Form1 at 100, 50 (640 × 480) holds Panel1 at 10, 10, which holds Button1 at 20, 30 (75 × 25):
// Button1's client origin is 130, 90 on the screen, 30, 40 in the guided area.
class TargetsTest : public NavigationTest {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        form = &sim.simScreen().addForm("Form1", "TForm1", 100, 50, 640, 480);
        panel = &form->addControl("Panel1", "TPanel", 10, 10, 400, 300);
        button = &panel->addControl("Button1", "TButton", 20, 30, 75, 25);
        nav->setTargetForm(form);
        nav->setLogSink([this](const std::string& text) { logged.push_back(text); });
    }
    SimHostForm* form = nullptr;
    SimHostControl* panel = nullptr;
    SimHostControl* button = nullptr;
    std::vector<std::string> logged;
};

struct LightArea {
    std::int32_t width = 0;
    std::int32_t height = 0;
    TVerAlign verAlign = VATop;
    THorAlign horAlign = HALeft;
};

TStepsCfg step(const std::string& findPath, const std::string& menuPath, LightArea light = {}) {
    TStepsCfg s;
    s.ID = "S1";
    s.Title = "Title of S1";
    s.Content = "Text of S1";
    s.FindPath = findPath;
    s.MenuPath = menuPath;
    s.Face.HighLightParams.Width = light.width;
    s.Face.HighLightParams.Height = light.height;
    s.Face.HighLightParams.VerAlign = light.verAlign;
    s.Face.HighLightParams.HorAlign = light.horAlign;
    return s;
}

TEST_F(TargetsTest, AStepTargetsItsControlOrItsLightAreaOrReportsWhyNot) {
    struct Case {
        const char* name;
        TStepsCfg step;
        bool resolved;
        platform::Box target;
        bool targetsButton;
        const char* lastError;  // UTF-8
    };
    const Case cases[] = {
        {"control", step("Form1,Panel1,Button1", ""), true, {31, 41, 75, 25}, true, ""},
        {"light area inside the control",
         step("Form1,Button1", "", {20, 10, VAMid, HAMid}),
         true,
         {58, 48, 20, 10},
         true,
         ""},
        {"missing control",
         step("Form1,Nope", ""),
         false,
         {},
         false,
         "步骤:S1 无法按路径：Form1,Nope 找到对应控件！"},
        {"a menu path in the control",
         step("Form1,Button1", "File,Open"),
         false,
         {},
         true,
         "步骤:S1 按菜单路径：File,Open找到了一个无效区域!"},
        {"a menu path alone is no menu path",
         step("", "File,Open", {100, 50, VATop, HALeft}),
         true,
         {0, 0, 100, 50},
         false,
         ""},
        {"light area in the guided area",
         step("", "", {100, 50, VABottom, HARight}),
         true,
         {540, 430, 100, 50},
         false,
         ""},
        {"nothing to target", step("", ""), true, {}, false, ""},
    };
    for (const Case& c : cases) {
        nav = std::make_unique<TFunNavigation>(sim);  // with no report yet
        nav->setTargetForm(form);
        nav->targetRect(0, 1, 3, 4);
        EXPECT_EQ(nav->shown().resolveTarget(c.step), c.resolved) << c.name;
        EXPECT_EQ(nav->state().TargetRect, c.target) << c.name;
        EXPECT_EQ(nav->state().TargetControl, c.targetsButton ? button : nullptr) << c.name;
        EXPECT_EQ(nav->getLastError(), internalText(c.lastError)) << c.name;
        EXPECT_EQ(nav->getTitle(), "Title of S1") << c.name;
        EXPECT_EQ(nav->getContent(), "Text of S1") << c.name;
    }
}

TEST_F(TargetsTest, AMenuPathReportsTheControlFirstAndTheStepLast) {
    EXPECT_FALSE(nav->shown().resolveTarget(step("Form1,Panel1", "File,Open")));
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Panel1" + internalText("不是一个TMenuBar控件，路径File,Open无法查找"),
                          internalText("步骤:S1 按菜单路径：File,Open找到了一个无效区域!")}));
}

TEST_F(TargetsTest, TheHostTargetsControlsByPathOrDirectly) {
    EXPECT_TRUE(nav->targetPath("Form1, Panel1"));
    EXPECT_EQ(nav->state().TargetControl, panel);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{11, 11, 400, 300}));

    // A path that finds nothing leaves the target as it was.
    EXPECT_FALSE(nav->targetPath("Form2,Panel1"));
    EXPECT_EQ(nav->state().TargetControl, panel);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{11, 11, 400, 300}));

    nav->targetControl(button);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{31, 41, 75, 25}));
    EXPECT_TRUE(nav->targetPath("Form1"));
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{1, 1, 640, 480}));

    // The form moved: the control is placed where it is now, in the guided area taken again.
    form->moveTo(200, 100, 640, 480);
    nav->setTargetForm(form);
    nav->targetControl(button);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{31, 41, 75, 25}));

    // No control: nothing is targeted (there is nothing to measure).
    nav->targetControl(nullptr);
    EXPECT_EQ(nav->state().TargetControl, nullptr);
    EXPECT_EQ(nav->state().TargetRect, platform::Box{});
}

// A host that targets before it gives the form (or moves the guide to another form) gets the
// target where the control is: the same rectangle as in the other order, and the light area
// placed in it likewise; a rectangle the host gives counts from the corner of the form it is
// shown on.
TEST_F(TargetsTest, WhatTheHostTargetsBeforeGivingTheFormLiesWhereItWouldAfterIt) {
    auto& other = sim.simScreen().addForm("Form2", "TForm2", 300, 200, 200, 100);
    const auto lightArea = [](TFunNavigation& n) { n.setLightArea(2, 3, 20, 10, VAMid, HAMid); };
    struct Case {
        const char* name;
        platform::IHostForm* first;  // the form given before the targeting; none
        std::function<void(TFunNavigation&)> target;
        std::function<void(TFunNavigation&)> thenLightArea;
    };
    const std::function<void(TFunNavigation&)> nothing = [](TFunNavigation&) {};
    const std::vector<Case> cases = {
        {"a control, no form yet", nullptr, [&](TFunNavigation& n) { n.targetControl(button); },
         nothing},
        {"a control, then its light area", nullptr,
         [&](TFunNavigation& n) { n.targetControl(button); }, lightArea},
        {"a control on another form's area", &other,
         [&](TFunNavigation& n) { n.targetControl(button); }, lightArea},
        {"a path", nullptr, [&](TFunNavigation& n) { n.targetPath("Form1,Panel1"); }, nothing},
        {"a host's rectangle", &other, [&](TFunNavigation& n) { n.targetRect(5, 6, 7, 8); },
         nothing},
    };
    for (const Case& c : cases) {
        TFunNavigation after(sim);
        after.setTargetForm(form);
        c.target(after);
        c.thenLightArea(after);

        TFunNavigation before(sim);
        before.setTargetForm(c.first);
        c.target(before);
        c.thenLightArea(before);
        before.setTargetForm(form);
        EXPECT_EQ(before.state().TargetRect, after.state().TargetRect) << c.name;
        EXPECT_EQ(before.state().FrameRect, after.state().FrameRect) << c.name;
    }
    // Given again, as the tracking does, the same form has moved with its controls: the target
    // stays in its corner.
    nav->targetControl(button);
    form->moveTo(200, 100, 640, 480);
    nav->setTargetForm(form);
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{31, 41, 75, 25}));
}

// A host's rectangle at the ends of 32 bits: the target stops at those ends, and the overlay is
// laid out, drawn and clicked on without a sum leaving 32 bits (the sanitizer build checks).
TEST_F(TargetsTest, AHostsTargetAtTheEndsOf32BitsIsKeptWithinThem) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    nav->setTitle("Far");
    nav->setContent("away");
    nav->showOnForm(form);
    for (const platform::Box& r :
         {platform::Box{kMax, kMax, kMax, kMax}, platform::Box{kMin, kMin, kMax, kMax},
          platform::Box{kMax, kMin, kMin, kMax}}) {
        nav->targetRect(r.x, r.y, r.width, r.height);
        EXPECT_EQ(nav->state().TargetRect.x, r.x == kMax ? kMax : kMin + 1);
        nav->setLightArea(kMax, kMin, kMax, kMax, VABottom, HARight);
        nav->refresh();
        nav->clickTarget();
        EXPECT_TRUE(nav->window().showing());
    }
}

TEST_F(TargetsTest, ADesktopStepTargetsOnlyItsIconOrReportsIt) {
    const auto shell = platform::sim::makeProgmanDesktop(sim.simShell());
    sim.simShell().items(shell.listView) = {
        {"This PC", platform::Rect{20, 10, 95, 80}},
        {"Recycle Bin", platform::Rect{20, 100, 95, 170}},
    };
    // The caption wins over a FindPath, and the step's light area is not applied.
    TStepsCfg icon = step("Form1,Button1", "", {20, 10, VAMid, HAMid});
    icon.DesktopIcoNav = "Recycle Bin";
    EXPECT_TRUE(nav->shown().resolveTarget(icon));
    // The icon on screen, counted from the frame's corner.
    const platform::Box frame = nav->state().FrameRect;
    EXPECT_EQ(nav->state().TargetRect, (platform::Box{20 - frame.x, 100 - frame.y, 75, 70}));
    EXPECT_EQ(nav->state().TargetControl, nullptr);
    EXPECT_EQ(nav->getTitle(), "Title of S1");

    icon.DesktopIcoNav = "Network";
    EXPECT_FALSE(nav->shown().resolveTarget(icon));
    EXPECT_EQ(nav->state().TargetRect, platform::Box{});
    EXPECT_EQ(nav->getLastError(),
              internalText("图标") + "\"Network\"" + internalText("导航失败！"));
}

// A step that is shown only when its target is found is looked for while the guide loads, in the
// forms there are then.
TEST_F(TargetsTest, AStepThatMustBeFoundIsLoadedOnlyWhenItsTargetIsThere) {
    sim.simFiles().addFile(
        "C:\\App\\Guide\\G.xml",
        "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
        "<Step ID=\"A\" FormID=\"F\"/>"
        "<Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\" FindPath=\"Form1,Button1\"/>"
        "<Step ID=\"Lost\" FormID=\"F\" ShowFlag=\"2\" FindPath=\"Form1,Button2\"/>"
        "<Step ID=\"Menu\" FormID=\"F\" ShowFlag=\"2\" FindPath=\"Form1\" MenuPath=\"File\"/>"
        "<Step ID=\"Anywhere\" FormID=\"F\" ShowFlag=\"2\"/>"
        "</GuideSteps></Guide>");
    ASSERT_TRUE(nav->parseConfig("", "Guide\\G.xml")) << nav->getLastError();
    std::vector<std::string> ids;
    for (const auto& loaded : nav->guide().steps()) {
        ids.push_back(loaded->ID);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "Found", "Anywhere"}));
    const auto logs = [&](const char* text) {
        return std::find(logged.begin(), logged.end(), internalText(text)) != logged.end();
    };
    EXPECT_TRUE(logs("步骤：Lost为无效导航点，忽略之"));
    EXPECT_TRUE(logs("步骤：Menu为无效导航点，忽略之"));
}

}  // namespace
}  // namespace guide::navigation::testing
