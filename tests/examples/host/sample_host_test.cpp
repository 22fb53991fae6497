// The sample host: its controls are found by their name paths through the Windows host adapter,
// its guide loads over its form, it answers its own guide buttons, and its program starts, shows
// Form1 and ends when Form1 is closed.
#include "examples/host/sample_host.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program_process.h"
#include "guided_area.h"
#include "navigation/shown/find_path.h"
#include "platform/win32/backend.h"
#include "support/desktop_user.h"
#include "support/program_folder.h"

namespace guide::examples {
namespace {

// Compares whole lines and ignores their position and number, for tests where the list may hold
// other lines too.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The form is shown without being activated: these cases call the host and the navigation directly
// or send messages to a window, so they need neither the keyboard nor the mouse.
class SampleHostTest : public ::testing::Test {
  protected:
    SampleHostTest() {
        host.resetTour();
        host.show(SW_SHOWNOACTIVATE);
    }
    ~SampleHostTest() override { host.resetTour(); }

    // Turns the control found into its window handle, and a path that leads nowhere into null, so
    // that both outcomes can be compared in one table.
    HWND found(const char* path) {
        platform::IHostControl* control =
            navigation::findPathTarget(platform->screen(), navigation::splitFindPath(path));
        return control ? reinterpret_cast<HWND>(control->nativeWindow()) : nullptr;
    }

    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    TSampleHost host{*platform};
};

TEST_F(SampleHostTest, ItsControlsAreFoundByTheirNamePaths) {
    struct Case {
        const char* path;
        HWND window;
    };
    // The rows fix the rules of the search. A space after a comma is ignored; a level may be left
    // out, as Panel1 is before Edit1; a last name that does not exist yields the deepest control
    // reached, here Panel1; and a path that does not begin with the form finds nothing.
    const Case cases[] = {
        {"Form1", host.form()},
        {"Form1,Panel1,Button1", host.button()},
        {"Form1, Edit1", host.edit()},
        {"Form1,Panel1,ListBox1", host.list()},
        {"Form1,Panel1,Missing", host.panel()},
        {"Panel1,Button1", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(c.path), c.window) << c.path;
    }
}

TEST_F(SampleHostTest, AFoundControlLiesWhereWindowsPutsIt) {
    platform::IHostForm* form = host.hostForm();
    ASSERT_NE(form, nullptr);
    platform::IHostControl* button =
        navigation::findPathTarget(platform->screen(), {"Form1", "Button1"});
    ASSERT_NE(button, nullptr);
    POINT origin{0, 0};
    ::ClientToScreen(host.button(), &origin);
    RECT formRect{};
    ::GetWindowRect(host.form(), &formRect);
    // The offset runs from the corner of the form's window, title bar and border included, to the
    // button's client area. With the form at (100, 50) and the button's client area at (130, 120)
    // on the screen, it is (30, 70).
    EXPECT_EQ(navigation::controlOffset(*button, platform::Point{0, 0},
                                        platform::Point{form->left(), form->top()}),
              (platform::Point{origin.x - formRect.left, origin.y - formRect.top}));
    EXPECT_EQ(button->width(), 110);
    EXPECT_EQ(button->height(), 28);
}

TEST_F(SampleHostTest, ItsGuideLoadsWithEveryStep) {
    navigation::TFunNavigation& nav = host.navigation();
    ASSERT_TRUE(nav.parseConfig("", "Guide\\SampleHost.xml")) << nav.getLastError();
    EXPECT_EQ(nav.getGuideID(), "SampleHost");
    // The IDs are compared as a whole list, so a missing step, an extra one or a changed order
    // fails alike.
    std::vector<std::string> ids;
    for (const auto& step : nav.guide().steps()) {
        ids.push_back(step->ID);
    }
    // HostEdit is there only because Edit1 was found while the guide loaded.
    EXPECT_EQ(ids, (std::vector<std::string>{"HostButton", "HostEdit", "HostArea", "HostList"}));
}

TEST_F(SampleHostTest, TheGuideTargetsItsControlsWhereTheyAreOnTheForm) {
    navigation::TFunNavigation& nav = host.navigation();
    // No tour is started here; targetPath needs only the form in which it is to look.
    nav.setTargetForm(host.hostForm());
    ASSERT_TRUE(nav.targetPath("Form1,Panel1,Button1"));
    const platform::Box button1 = inGuidedArea(host.form(), host.button());
    // The target begins one pixel inside the control: an offset of (30, 70) from the form's corner
    // gives a box at (31, 71), still 110 by 28.
    EXPECT_EQ(nav.state().TargetRect, (platform::Box{button1.x, button1.y, 110, 28}));
    EXPECT_EQ(nav.state().TargetControl->nativeWindow(),
              reinterpret_cast<platform::WindowHandle>(host.button()));
    // Stricter than findPathTarget, which settles for the parent when the last name is missing:
    // here an unknown name is a failure.
    EXPECT_FALSE(nav.targetPath("Form1,Button9"));
    nav.setTargetForm(nullptr);
}

TEST_F(SampleHostTest, ItAnswersItsOwnGuideButtons) {
    navigation::TFunNavigation& nav = host.navigation();
    std::string text;
    // The handlers are fetched from the navigation and called directly, so no guide has to be on
    // screen.
    nav.getOnButtonClick()(nav, kSayHelloAction, "Say hello", text);
    nav.getOnButtonClick()(nav, "ACSomethingElse", "Other", text);
    // Exactly one line: the action that is not the host's own must add nothing.
    EXPECT_EQ(host.listLines(), (std::vector<std::string>{"Hello from the guide"}));

    std::vector<std::string> opened;
    // Records the address instead of opening a browser. The lambda refers to the local list, so it
    // must not be called once this test has ended.
    host.setWebOpener([&](const std::string& url) { opened.push_back(url); });
    nav.getOnOpenWeb()(&nav, "https://example.com/vorn-guide/sample-host", text);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/vorn-guide/sample-host"}));
}

TEST_F(SampleHostTest, Button1AddsALine) {
    ::SendMessageA(host.button(), BM_CLICK, 0, 0);
    // BM_CLICK was sent, not posted, so the click has been handled by now and no messages need
    // pumping.
    EXPECT_TRUE(contains(host.listLines(), "Button1 pressed"));
}

// ---- The program, started as a user starts it ------------------------------------------------

// The program's visible Form1, or none.
HWND form1Of(const app::test::ProgramProcess& program) {
    for (const HWND window : app::test::visibleWindowsOf(program.id())) {
        char className[64] = {};
        ::GetClassNameA(window, className, sizeof(className));
        // Chosen by class name, since the program may have other visible windows.
        if (std::string(className) == "TSampleForm1") {
            return window;
        }
    }
    return nullptr;
}

TEST(SampleHostProgram, ShowsForm1AndEndsWhenItIsClosed) {
    const std::string folder = guide::test::programFolder();
    app::test::ProgramProcess program;
    ASSERT_TRUE(program.start("\"" + folder + "SampleHost.exe\"", folder)) << ::GetLastError();
    HWND form = nullptr;
    // The condition stores the window as it tests for it, so after a timeout the form is still
    // null and the next line reports it.
    guide::test::waitUntil([&] { return (form = form1Of(program)) != nullptr; }, 10000);
    EXPECT_NE(form, nullptr);
    int children = 0;
    // Walks the direct children only, from the first through its siblings; controls inside Panel1
    // are not counted.
    for (HWND child = ::GetWindow(form, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ++children;
    }
    EXPECT_EQ(children, 1);  // Panel1, which holds the rest
    ::PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.waitForEnd(10000));
    // Read after the wait, because a process has no final exit code while it still runs.
    EXPECT_EQ(program.exitCode(), 0u);
}

}  // namespace
}  // namespace guide::examples
