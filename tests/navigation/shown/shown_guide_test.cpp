// The guide on screen without a window: a view that only records what it is asked for shows that
// start, next, previous and stop decide alone what is on screen, and that targets are measured
// from where the view says its overlay begins.
#include "navigation/shown/shown_guide.h"

#include <gtest/gtest.h>

#include "navigation/guide/guide_elements.h"
#include "navigation/shown/navigation_error.h"
#include "platform/sim/backend.h"

namespace guide::navigation {
namespace {

using Calls = std::vector<std::string>;

class RecordingView final : public IGuideView {
  public:
    platform::Rect workArea() const override { return platform::Rect{0, 0, 800, 560}; }
    platform::Point overlayOrigin() const override { return Origin; }
    std::int32_t dpiAt(const platform::Rect&) const override { return Dpi; }
    void followTargetForm(platform::IHostForm* form) override {
        Seen.push_back("follow " + (form ? form->name() : std::string("none")));
    }
    void lookingFor(const std::vector<std::string>& path) override {
        Seen.push_back("look for " + path.back());
    }
    void showOverlay(platform::IHostForm* form) override {
        Seen.push_back("show over " + (form ? form->name() : std::string("the desktop")));
    }
    void redrawOverlay() override { Seen.push_back("redraw"); }
    void clickTarget() override { Seen.push_back("click"); }
    void followDesktopIcon() override { Seen.push_back("follow icon"); }
    void hideOverlay() override { Seen.push_back("hide"); }

    platform::Point Origin{0, 0};
    std::int32_t Dpi = 96;
    Calls Seen;
};

class ShownGuideTest : public ::testing::Test {
  protected:
    void SetUp() override {
        form.addControl("Button1", "TButton", 20, 30, 75, 25);
        form.addControl("Edit1", "TEdit", 20, 200, 120, 21);
    }
    // Writes and loads a guide of these steps with one face "F".
    bool load(const std::string& steps) {
        sim.simFiles().addFile("C:\\App\\Guide\\G.xml",
                               "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>" +
                                   steps + "</GuideSteps></Guide>");
        return guide.parseConfig("", "Guide\\G.xml");
    }
    std::string current() const {
        const TStepsCfg* step = shown.state().CurrentStep;
        return step ? step->ID : "none";
    }
    // What the view was asked for since the last look.
    Calls seen() { return std::exchange(view.Seen, {}); }

    platform::sim::SimPlatform sim;
    platform::sim::SimHostForm& form =
        sim.simScreen().addForm("Form1", "TForm1", 100, 50, 640, 480);
    TReporter reporter;
    TGuide guide{sim.files(), sim.profiles(), sim.fontFamilies(), "C:\\App\\", reporter};
    desktop::TDesktopIconLocator locator{sim.shell()};
    TTextPaging paging;
    TFacePictures pictures{sim.files(), sim.system(), reporter};
    TButtons buttons{sim.files(), sim.system(), "C:\\App\\",
                     [this] { return paging.scrollable(); }};
    RecordingView view;
    TShownGuide shown{TShownGuideParts{guide, reporter, sim.files(), sim.screen(), locator,
                                       pictures, buttons, paging, view}};
};

TEST_F(ShownGuideTest, AWalkOverAFormTellsTheViewWhatToShowAndWhenToClick) {
    ASSERT_TRUE(
        load("<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\"/>"
             "<Step ID=\"B\" FormID=\"F\" FindPath=\"Form1,Edit1\" "
             "ExecuteTime=\"EBeforeShow\"/>"));
    shown.setTargetForm(&form);
    EXPECT_EQ(seen(), (Calls{"follow Form1"}));
    EXPECT_EQ(shown.state().FrameRect, (platform::Box{100, 50, 640, 480}));

    shown.start();
    EXPECT_EQ(current(), "A");
    EXPECT_TRUE(shown.running());
    EXPECT_EQ(shown.state().TargetRect, (platform::Box{21, 31, 75, 25}));
    EXPECT_EQ(seen(), (Calls{"follow Form1", "look for Button1", "show over Form1", "redraw"}));

    shown.next();
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(seen(), (Calls{"look for Edit1", "redraw", "click"})) << "clicked once shown";
    shown.previous();
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(seen(), (Calls{"look for Button1", "redraw"}));

    shown.next();
    shown.next();
    EXPECT_EQ(current(), "none");
    EXPECT_FALSE(shown.running());
    EXPECT_EQ(shown.state().TargetRect, platform::Box{});
    EXPECT_TRUE(guide.steps().empty());
    EXPECT_EQ(seen(), (Calls{"look for Edit1", "redraw", "click", "hide"}));
}

TEST_F(ShownGuideTest, AControlIsMeasuredFromWhereTheOverlayBegins) {
    shown.setTargetForm(&form);
    view.Origin = platform::Point{10, 20};
    ASSERT_TRUE(shown.targetPath("Form1,Button1"));
    // Button1's client origin is at 120, 80 on the screen: less the overlay's origin and the
    // frame's, one pixel inside.
    EXPECT_EQ(shown.state().TargetRect,
              (platform::Box{120 - 10 - 100 + 1, 80 - 20 - 50 + 1, 75, 25}));
    EXPECT_EQ(shown.state().TargetControl, form.children()[0]);
}

TEST_F(ShownGuideTest, AFormGuideWithoutATargetFormRaisesAndShowsNothing) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\"/>"));
    EXPECT_THROW(
        {
            try {
                shown.start();
            } catch (const TNavigationError& error) {
                EXPECT_EQ(error.what(), internalText("向导中未设置目标窗口"));
                throw;
            }
        },
        TNavigationError);
    EXPECT_FALSE(shown.running());
    EXPECT_EQ(seen(), Calls{});
}

TEST_F(ShownGuideTest, ADesktopGuideWhoseIconIsMissingIsNotShown) {
    ASSERT_TRUE(load("<Step ID=\"A\" FormID=\"F\" DesktopIcoNav=\"Nowhere\"/>"));
    shown.start();
    EXPECT_FALSE(shown.running());
    EXPECT_EQ(shown.state().FrameRect, (platform::Box{0, 0, 800, 560})) << "the work area";
    EXPECT_EQ(reporter.lastError(), internalText("图标\"Nowhere\"导航失败！"));
    EXPECT_EQ(seen(), (Calls{"follow none"}));
}

}  // namespace
}  // namespace guide::navigation
