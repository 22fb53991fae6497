// The overlay window's own messages: background, z-order, focus hand-back, Alt+F4, showing, and
// where the tracking looks for the message box.
#include "nav_fixture.h"
#include "nav_sequencing_fixture.h"

namespace guide::navigation::testing {
namespace {

namespace msg = platform::msg;
namespace z = platform::z;

TEST_F(NavigationTest, TheBackgroundIsNeverErased) {
    EXPECT_EQ(sim.sendMessage(nav->window().handle(), msg::kEraseBackground), 1);
}

// A guide of one step on the desktop (its icon is on it) or on Form1.
const std::string kDesktopStep =
    "<Step ID=\"PC\" FormID=\"F\" DesktopIcoNav=\"This PC\"><Content Title=\"PC\"/></Step>";
const std::string kFormStep =
    "<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\"><Content Title=\"A\"/></Step>";

TEST_F(SequencingTest, ADesktopIconStepKeepsTheOverlayAtTheBottom) {
    auto& other = sim.simScreen().addForm("Other", "TOther", 0, 0, 100, 100);
    other.setVisible(true);
    // Where the overlay ends up when it asks to go on top of every window: on top, or below
    // every application window (on the desktop only the shell's own window is below it).
    const auto raised = [&] {
        const platform::WindowHandle overlay = nav->window().handle();
        sim.windows().setWindowPos(overlay, z::kTop, 0, 0, 0, 0, 0x13);
        const auto& desktop = sim.desktop();
        if (desktop.zOrder().front() == overlay) {
            return "top";
        }
        const bool belowForms = desktop.zIndex(overlay) > desktop.zIndex(other.nativeWindow()) &&
                                desktop.zIndex(overlay) > desktop.zIndex(host->nativeWindow());
        return belowForms ? "bottom" : "between";
    };
    EXPECT_STREQ(raised(), "top") << "no step";
    ASSERT_TRUE(load(form("F", {"ACNext"}), kFormStep));
    nav->startOnForm(host);
    EXPECT_STREQ(raised(), "top") << "a step on a form";
    nav->stop();
    ASSERT_TRUE(load(form("F", {"ACNext"}), kDesktopStep));
    nav->start();
    ASSERT_EQ(current(), "PC");
    EXPECT_STREQ(raised(), "bottom") << "a step on the desktop";
    nav->stop();
}

TEST_F(NavigationTest, APressOnThePictureGivesTheFocusBackToTheTargetForm) {
    auto& host = sim.simScreen().addForm("MainForm", "TMainForm", 0, 0, 300, 200);
    auto& edit = host.addControl("Edit1", "TEdit", 5, 5, 50, 20);
    host.setVisible(true);
    nav->setTargetForm(&host);
    sim.windows().setFocus(edit.nativeWindow());
    sim.windows().postMessage(nav->window().handle(), msg::kFocusTargetForm, 1, 1);
    sim.application().processMessages();
    EXPECT_EQ(sim.foregroundWindow(), host.nativeWindow());
    EXPECT_EQ(sim.focusWindow(), host.nativeWindow());
    EXPECT_TRUE(
        sim.calls().indexOf("application.bringToFront") <
        sim.calls().indexOf("windows.setFocus", sim.calls().indexOf("application.bringToFront")));
}

TEST_F(SequencingTest, AFocusRequestWithoutTargetFormStopsTheGuide) {
    ASSERT_TRUE(load(form("F", {"ACNext"}), kDesktopStep));
    nav->start();
    ASSERT_TRUE(nav->isRunning());
    ASSERT_EQ(nav->state().TargetForm, nullptr);
    sim.windows().postMessage(nav->window().handle(), msg::kFocusTargetForm, 1, 0);
    sim.application().processMessages();
    EXPECT_FALSE(nav->isRunning());

    ASSERT_TRUE(load(form("F", {"ACNext"}), kDesktopStep));
    nav->start();
    ASSERT_TRUE(nav->isRunning());
    sim.calls().clear();
    sim.windows().postMessage(nav->window().handle(), msg::kFocusTargetForm, 0, 0);
    sim.application().processMessages();
    EXPECT_TRUE(nav->isRunning()) << "any other wParam only brings the application forward";
    EXPECT_EQ(sim.calls().count("application.bringToFront"), 1u);
}

TEST_F(NavigationTest, AltF4IsSwallowedAndOtherKeysPass) {
    sim.windows().setFocus(nav->window().handle());
    namespace shift = platform::shift;
    EXPECT_EQ(sim.keyDown(115, shift::kAlt), 0);
    EXPECT_EQ(sim.keyDown(115, shift::kAlt | shift::kCtrl), 115);
    EXPECT_EQ(sim.keyDown(115, shift::kAlt | shift::kShift), 115);
    EXPECT_EQ(sim.keyDown(116, shift::kAlt), 116);
}

TEST_F(NavigationTest, ShowingCoversTheScreenAndHandsTheComposedPictureToTheWindowManager) {
    nav->window().show();
    EXPECT_TRUE(nav->window().showing());
    EXPECT_TRUE(sim.isVisible(nav->window().handle()));
    EXPECT_EQ(sim.windows().windowRect(nav->window().handle()), (platform::Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(nav->redrawRequests(), 1);
    const auto* picture = sim.simLayeredWindows().picture(nav->window().handle());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->updates, 1);
    EXPECT_EQ(picture->width, 1920);
    EXPECT_EQ(picture->height, 1080);
    EXPECT_EQ(nav->getLastError().find("not yet"), std::string::npos);
    nav->window().hide();
    EXPECT_FALSE(sim.isVisible(nav->window().handle()));
}

// The tracking probes the corners of the message box's content area where the redraw put the
// picture: the area its markers give in the rendered image, moved by the picture's place in the
// frame and by the frame.
TEST_F(SequencingTest, TheMessageBoxIsProbedWhereTheRedrawPutIt) {
    const platform::Rect content{20, 16, 280, 180};
    sim.simFiles().addFile("C:\\App\\Guide\\Image\\MessageBox.png",
                           pictureFile(300, 200, &content));
    // The default face's pictures are read when the object is made.
    nav = std::make_unique<TFunNavigation>(sim);
    ASSERT_TRUE(load(form("F", {"ACNext"}),
                     "<Step ID=\"A\" FormID=\"F\" FindPath=\"Form1,Button1\"><Content "
                     "Title=\"A\">Text of A</Content></Step>"));
    nav->startOnForm(host);
    ASSERT_TRUE(nav->window().showing());
    const platform::Rect placed = nav->redraw().messageBox().Pos;
    ASSERT_NE(placed, platform::Rect{}) << "the box sits away from the frame's corner";
    const platform::Box frame = nav->state().FrameRect;
    const std::int64_t left = frame.x + placed.left + content.left;
    const std::int64_t top = frame.y + placed.top + content.top;
    const std::int64_t right = frame.x + placed.left + content.right;
    const std::int64_t bottom = frame.y + placed.top + content.bottom;

    sim.calls().clear();
    EXPECT_TRUE(nav->tracker().isMessageBoxUncovered());
    std::vector<std::vector<std::int64_t>> probed;
    for (const auto& call : sim.calls().named("windows.windowFromPoint")) {
        probed.push_back(call.args);
    }
    const std::vector<std::vector<std::int64_t>> corners = {
        {left, top}, {right, top}, {left, bottom}, {right, bottom}};
    EXPECT_EQ(probed, corners);
}

}  // namespace
}  // namespace guide::navigation::testing
