// Name paths: how a FindPath splits into names, which form and control they find, and where the
// control lies in the guided area.
#include "navigation/shown/find_path.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/backend.h"

namespace guide::navigation {
namespace {

using platform::IHostControl;
using platform::Point;
using Items = std::vector<std::string>;

struct SplitCase {
    const char* path;
    Items items;
};

class SplitFindPath : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFindPath, GivesTheNamesInOrder) {
    EXPECT_EQ(splitFindPath(GetParam().path), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SplitFindPath,
    ::testing::Values(SplitCase{"Form1,Panel1,Button1", {"Form1", "Panel1", "Button1"}},
                      SplitCase{"Form1, Panel1 ,\tButton1 ", {"Form1", "Panel1", "Button1"}},
                      SplitCase{"  Form1 Button1", {"Form1", "Button1"}},
                      SplitCase{"Form1,,Button1,", {"Form1", "Button1"}},
                      SplitCase{R"("Main Form","a, b")", {"Main Form", "a, b"}},
                      SplitCase{R"(Form1,"say ""hi""")", {"Form1", R"(say "hi")"}},
                      SplitCase{R"(" padded ","",x)", {"padded", "x"}},
                      SplitCase{R"("open ended)", {"open ended"}},
                      SplitCase{R"("Form1"Panel1)", {"Form1", "Panel1"}},
                      SplitCase{"\xB4\xB0\xCC\xE5,\xB0\xB4\xC5\xA5",
                                {"\xB4\xB0\xCC\xE5", "\xB0\xB4\xC5\xA5"}},
                      SplitCase{"", {}}, SplitCase{" ,\t, ", {}}));

// Form1: Panel1 (Button1, Edit1, Inner (Twin)), Twin; Form2: Button2; a second Form1 after them.
// Each control's class name says which one it is.
class FindPathTarget : public ::testing::Test {
  protected:
    FindPathTarget() {
        auto& form1 = sim.simScreen().addForm("Form1", "Form1", 100, 50, 640, 480);
        auto& panel = form1.addControl("Panel1", "Panel1", 10, 10, 400, 300);
        panel.addControl("Button1", "Button1", 10, 10, 75, 25);
        panel.addControl("Edit1", "Edit1", 10, 40, 120, 21);
        panel.addControl("Inner", "Inner", 10, 70, 200, 100)
            .addControl("Twin", "DeepTwin", 0, 0, 10, 10);
        form1.addControl("Twin", "LaterTwin", 500, 10, 10, 10);
        sim.simScreen()
            .addForm("Form2", "Form2", 0, 0, 200, 200)
            .addControl("Button2", "Button2", 0, 0, 75, 25);
        sim.simScreen().addForm("Form1", "SecondForm1", 0, 0, 200, 200);
    }
    std::string found(const char* path) {
        IHostControl* control = findPathTarget(sim.screen(), splitFindPath(path));
        return control ? control->className() : "none";
    }
    platform::sim::SimPlatform sim;
};

TEST_F(FindPathTarget, FindsTheFormThenTheLastNameFoundInIt) {
    struct Case {
        const char* path;
        const char* target;
    };
    const Case cases[] = {
        {"Form1", "Form1"},                       // one item: the first form of that name
        {"Form1,Panel1,Button1", "Button1"},      //
        {"Form1, Panel1, Button1", "Button1"},    // blanks after the commas
        {"Form1,Button1", "Button1"},             // the last name anywhere inside the form
        {"Form1,Panel1,Missing", "Panel1"},       // a missing last name falls back
        {"Form1,Panel1,Edit1,Missing", "Edit1"},  // to the nearest one before it that exists
        {"Form1,Missing", "none"},                // the form itself is never the fallback
        {"Form2,Button1", "none"},                // only inside the form named first
        {"Nobody,Button1", "none"},               // a first name that is no form
        {"Button1", "none"},                      //
        {"form1,Button1", "none"},                // names compare exactly
        {"Form1,Twin", "DeepTwin"},               // depth-first: inside Panel1 before its sibling
        {"", "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(c.path), c.target) << c.path;
    }
}

// A control as another toolkit may hand it over: one without a window of its own is never
// searched inside, even when it reports children.
class FakeControl : public IHostControl {
  public:
    FakeControl(std::string name, platform::WindowHandle window) : name_(name), window_(window) {}
    FakeControl& add(std::string name, platform::WindowHandle window) {
        return *children_.emplace_back(std::make_unique<FakeControl>(name, window));
    }
    std::string name() const override { return name_; }
    std::string className() const override { return "TFake"; }
    std::int32_t left() const override { return 0; }
    std::int32_t top() const override { return 0; }
    std::int32_t width() const override { return 0; }
    std::int32_t height() const override { return 0; }
    Point clientToScreen(Point client) const override { return client; }
    platform::WindowHandle nativeWindow() const override { return window_; }
    std::vector<IHostControl*> children() const override {
        std::vector<IHostControl*> all;
        for (const auto& child : children_) {
            all.push_back(child.get());
        }
        return all;
    }
    bool visible() const override { return true; }

  private:
    std::string name_;
    platform::WindowHandle window_;
    std::vector<std::unique_ptr<FakeControl>> children_;
};

TEST(FindByName, SearchesOnlyInsideControlsWithAWindow) {
    FakeControl root("Form1", 1);
    FakeControl& label = root.add("Label1", platform::kNoWindow);
    label.add("Hidden", 3);
    FakeControl& box = root.add("Box1", 4);
    FakeControl& shown = box.add("Shown", 5);
    EXPECT_EQ(findByName(root, "Label1"), &label);  // a windowless control is found by its name
    EXPECT_EQ(findByName(root, "Hidden"), nullptr);
    EXPECT_EQ(findByName(root, "Shown"), &shown);
    EXPECT_EQ(findByName(root, "Form1"), nullptr);  // only below the parent
}

TEST(ControlOffset, GoesFromTheClientOriginOverTheOverlayToTheGuidedArea) {
    platform::sim::SimPlatform sim;
    auto& form = sim.simScreen().addForm("Form1", "TForm1", 100, 200, 640, 480);
    auto& button = form.addControl("Panel1", "TPanel", 10, 20, 300, 200)
                       .addControl("Button1", "TButton", 6, 8, 75, 25);
    EXPECT_EQ(controlOffset(button, Point{0, 0}, Point{100, 200}), (Point{16, 28}));
    EXPECT_EQ(controlOffset(button, Point{10, 5}, Point{100, 200}), (Point{6, 23}));
    EXPECT_EQ(controlOffset(button, Point{0, 0}, Point{0, 0}), (Point{116, 228}));
}

}  // namespace
}  // namespace guide::navigation
