// The sample host: its controls are found by their name paths through the Windows host adapter,
// its guide loads over its form, it answers its own guide buttons, and its program starts, shows
// Form1 and ends when Form1 is closed.
#include "examples/host/sample_host.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "guided_area.h"
#include "navigation/shown/find_path.h"
#include "platform/win32/backend.h"

namespace guide::examples {
namespace {

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SampleHostTest : public ::testing::Test {
  protected:
    SampleHostTest() {
        host.resetTour();
        host.show(SW_SHOWNOACTIVATE);
    }
    ~SampleHostTest() override { host.resetTour(); }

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
    std::vector<std::string> ids;
    for (const auto& step : nav.guide().steps()) {
        ids.push_back(step->ID);
    }
    // HostEdit is there only because Edit1 was found while the guide loaded.
    EXPECT_EQ(ids, (std::vector<std::string>{"HostButton", "HostEdit", "HostArea", "HostList"}));
}

TEST_F(SampleHostTest, TheGuideTargetsItsControlsWhereTheyAreOnTheForm) {
    navigation::TFunNavigation& nav = host.navigation();
    nav.setTargetForm(host.hostForm());
    ASSERT_TRUE(nav.targetPath("Form1,Panel1,Button1"));
    const platform::Box button1 = inGuidedArea(host.form(), host.button());
    EXPECT_EQ(nav.state().TargetRect, (platform::Box{button1.x, button1.y, 110, 28}));
    EXPECT_EQ(nav.state().TargetControl->nativeWindow(),
              reinterpret_cast<platform::WindowHandle>(host.button()));
    EXPECT_FALSE(nav.targetPath("Form1,Button9"));
    nav.setTargetForm(nullptr);
}

TEST_F(SampleHostTest, ItAnswersItsOwnGuideButtons) {
    navigation::TFunNavigation& nav = host.navigation();
    std::string text;
    nav.getOnButtonClick()(nav, kSayHelloAction, "Say hello", text);
    nav.getOnButtonClick()(nav, "ACSomethingElse", "Other", text);
    EXPECT_EQ(host.listLines(), (std::vector<std::string>{"Hello from the guide"}));

    std::vector<std::string> opened;
    host.setWebOpener([&](const std::string& url) { opened.push_back(url); });
    nav.getOnOpenWeb()(&nav, "https://example.com/vorn-guide/sample-host", text);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/vorn-guide/sample-host"}));
}

TEST_F(SampleHostTest, Button1AddsALine) {
    ::SendMessageA(host.button(), BM_CLICK, 0, 0);
    EXPECT_TRUE(contains(host.listLines(), "Button1 pressed"));
}

// ---- The program, started as a user starts it ------------------------------------------------

std::string thisFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.rfind('\\') + 1);
}

struct FormSearch {
    DWORD process;
    HWND form;
};

BOOL CALLBACK findForm1(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<FormSearch*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof(className));
    if (owner == search.process && std::string(className) == "TSampleForm1" &&
        ::IsWindowVisible(window)) {
        search.form = window;
        return FALSE;
    }
    return TRUE;
}

TEST(SampleHostProgram, ShowsForm1AndEndsWhenItIsClosed) {
    const std::string exe = thisFolder() + "SampleHost.exe";
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, thisFolder().c_str(), &startup, &process))
        << ::GetLastError();
    FormSearch search{process.dwProcessId, nullptr};
    for (int i = 0; i < 200 && search.form == nullptr; ++i) {
        ::Sleep(50);
        ::EnumWindows(findForm1, reinterpret_cast<LPARAM>(&search));
    }
    EXPECT_NE(search.form, nullptr);
    int children = 0;
    for (HWND child = ::GetWindow(search.form, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        ++children;
    }
    EXPECT_EQ(children, 1);  // Panel1, which holds the rest
    ::PostMessageA(search.form, WM_CLOSE, 0, 0);
    const DWORD waited = ::WaitForSingleObject(process.hProcess, 10000);
    if (waited != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 99);
        ::WaitForSingleObject(process.hProcess, 5000);
    }
    EXPECT_EQ(waited, static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

}  // namespace
}  // namespace guide::examples
