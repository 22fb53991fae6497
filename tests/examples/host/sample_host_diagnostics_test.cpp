// The diagnostics over the sample host on the real Windows API: the hotkey the guide took when it
// started on Form1, pressed as a user presses it while Form1 has the keyboard, opens the window
// with Button1's path; its "复制FindPath" button, clicked with the mouse, puts the attribute on
// the clipboard, where another process reads it; and that attribute, pasted into a step, makes the
// step point at Button1.
#include <windows.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "examples/host/sample_host.h"
#include "guide_check.h"
#include "guided_area.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/hotkey.h"
#include "platform/win32/backend.h"
#include "support/clipboard_text.h"
#include "support/message_loop.h"
#include "support/program_folder.h"
#include "support/tool_run.h"

namespace guide::examples {
namespace {

using guide::test::programFolder;

// Works in screen coordinates, as GetWindowRect gives them and as SetCursorPos and WindowFromPoint
// take them, so no conversion is needed between the three. The halves are whole numbers: edges at
// 100 and 211 give 155.
POINT centreOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Takes just the key from the shortcut and holds Shift and Ctrl around it itself, so it presses
// shortcuts of the form Ctrl+Shift+key. The keys are released in reverse order; one left down
// would change the meaning of the input that later tests send. The input is system-wide and goes
// to the window that has the keyboard.
void pressKeys(const navigation::TShortCut& shortCut) {
    const BYTE key = static_cast<BYTE>(shortCut.Key);
    ::keybd_event(VK_SHIFT, 0, 0, 0);
    ::keybd_event(VK_CONTROL, 0, 0, 0);
    ::keybd_event(key, 0, 0, 0);
    ::keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    ::keybd_event(VK_CONTROL, 0, KEYEVENTF_KEYUP, 0);
    ::keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
}

// The press and release land on whatever window lies under the cursor, so a caller checks first
// that its target is not covered. Nothing has been handled when this returns: the clicked window
// acts once its messages are pumped.
void click(POINT at) {
    ::SetCursorPos(at.x, at.y);
    ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}

// The clipboard's text as another program reads it.
std::string clipboardOfAnotherProcess() {
    const std::string exe = programFolder() + "ClipboardReader.exe";
    // A file left by an earlier run is deleted before the reader starts, so old text cannot pass
    // for the clipboard's present content.
    const std::string out = programFolder() + "clipboard_reader.txt";
    ::DeleteFileA(out.c_str());
    std::string commandLine = "\"" + exe + "\" \"" + out + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &process)) {
        // A failed start comes back as text in angle brackets, which matches no expected
        // attribute, so the comparison in the test fails and prints the error code.
        return "<no reader: " + std::to_string(::GetLastError()) + ">";
    }
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // The reader's exit code is not looked at. When it could not open the clipboard it wrote no
    // file, and the result is then an empty string.
    std::ifstream file(out, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each case gets a platform and a host of its own, with real windows, a real cursor and the real
// clipboard. Since these are shared with the whole desktop, the cases check that a target is
// uncovered before they use the mouse on it.
class SampleHostDiagnosticsTest : public ::testing::Test {
  protected:
    SampleHostDiagnosticsTest() {
        platform->application().initialize();
        host.resetTour();
        host.show(SW_SHOWNORMAL);
        // Windows of other tests' programs (a desktop shell's, for one) may come up meanwhile;
        // the windows this test points at stay above them.
        keepOnTop(host.form());
        ::SetForegroundWindow(host.form());
        ::SetFocus(host.edit());
    }
    ~SampleHostDiagnosticsTest() override {
        host.navigation().stop();
        host.resetTour();
    }

    // Handles the host's messages until the condition holds or two seconds have passed.
    bool pumpUntil(const std::function<bool()>& condition) {
        // Keys and clicks sent by a test take effect only while the host's messages are handled,
        // so each expectation about their result waits through this. False means that the time ran
        // out.
        return guide::test::pumpUntil(platform->application(), condition, std::chrono::seconds(2));
    }

    // The guide starts on Form1 and takes the hotkey; the user presses it over Button1.
    void openOverButton1() {
        // These helpers return void because the ASSERT_ macros can be used only in functions that
        // do.
        navigation::TFunNavigation& nav = host.navigation();
        ASSERT_TRUE(nav.parseConfig("", "Guide\\SampleHost.xml")) << nav.getLastError();
        nav.startOnForm(host.hostForm());
        // The diagnostics are about the host's controls; the tour's overlay is not needed.
        nav.stop();
        // The hotkey outlasts the tour: its shortcut is read after stop() and must still be there.
        // It is empty when the guide could take none.
        ASSERT_FALSE(nav.hotKeyShortCut().empty()) << "no shortcut was free";
        const POINT at = centreOf(host.button());
        ::SetCursorPos(at.x, at.y);
        // The lookup goes by what is under the mouse, so a window lying over Button1 would give
        // another path. This tells such a case apart from a wrong lookup.
        ASSERT_EQ(::WindowFromPoint(at), host.button()) << "Button1 is covered";
        pressKeys(navigation::textToShortCut(nav.hotKeyShortCut()));
        // There is no diagnostics window until the hotkey has been handled, so the pointer is
        // tested before its form is asked for a handle.
        ASSERT_TRUE(pumpUntil([&] {
            return nav.diagnostics() &&
                   ::IsWindowVisible(reinterpret_cast<HWND>(nav.diagnostics()->form().handle()));
        })) << "the hotkey "
            << nav.hotKeyShortCut() << " did not open the window";
        // The form was made topmost in the constructor, so the diagnostics window has to be raised
        // as well; otherwise the form could cover the buttons that clickButton aims at.
        keepOnTop(reinterpret_cast<HWND>(nav.diagnostics()->form().handle()));
    }

    // A real click on a button of the window, where it is on the screen.
    void clickButton(navigation::TDiagnosticsButton button) {
        // Needs openOverButton1 to have succeeded, since the window does not exist before that.
        navigation::TDiagnosticsWindow& window = *host.navigation().diagnostics();
        // The window gives the button's dialog item number, and GetDlgItem turns it into a handle,
        // or null when the form has no such child.
        const HWND target =
            ::GetDlgItem(reinterpret_cast<HWND>(window.form().handle()), window.button(button));
        ASSERT_NE(target, nullptr);
        const POINT at = centreOf(target);
        ASSERT_EQ(::WindowFromPoint(at), target) << "the button is covered";
        click(at);
    }

    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing, and SWP_NOACTIVATE leaves
    // the activation where it was.
    static void keepOnTop(HWND window) {
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    // Must stay above the host, which is built from it: members are made in the order of
    // declaration and destroyed in reverse, so the platform outlives the host.
    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    TSampleHost host{*platform};
};

TEST_F(SampleHostDiagnosticsTest, TheHotkeyOverButton1ShowsItsPath) {
    openOverButton1();
    navigation::TDiagnosticsWindow& window = *host.navigation().diagnostics();
    using navigation::TDiagnosticsField;
    // Names lists every level down to the control, while the FindPath below leaves out Panel1 and
    // keeps the form and the control.
    EXPECT_EQ(window.fieldText(TDiagnosticsField::Names), "Form1, Panel1, Button1");
    EXPECT_EQ(window.fieldText(TDiagnosticsField::ClassNames),
              "TSampleForm1, TSamplePanel, Button");
    // The space at the end belongs to the attribute, so that it can be pasted in front of whatever
    // follows in a step.
    EXPECT_EQ(window.fieldText(TDiagnosticsField::FindPath), "FindPath=\"Form1,Button1\" ");
    char caption[64] = {};
    ::GetWindowTextA(reinterpret_cast<HWND>(window.form().handle()), caption, sizeof caption);
    EXPECT_EQ(caption, navigation::internalText("控件名称查找结果"));
}

TEST_F(SampleHostDiagnosticsTest, F5InAFieldOfTheWindowLooksAgainWhereTheMouseIsThen) {
    openOverButton1();
    navigation::TDiagnosticsWindow& window = *host.navigation().diagnostics();
    using navigation::TDiagnosticsField;
    ::SetFocus(::GetDlgItem(reinterpret_cast<HWND>(window.form().handle()),
                            window.field(TDiagnosticsField::Names)));
    // The mouse moves to Edit1 only after the window has shown Button1, so the new names can come
    // only from a second lookup at the present position.
    const POINT at = centreOf(host.edit());
    ::SetCursorPos(at.x, at.y);
    ::keybd_event(VK_F5, 0, 0, 0);
    ::keybd_event(VK_F5, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(pumpUntil([&] {
        return window.fieldText(TDiagnosticsField::Names) == "Form1, Panel1, Edit1";
    })) << window.fieldText(TDiagnosticsField::Names);
    EXPECT_EQ(window.fieldText(TDiagnosticsField::FindPath), "FindPath=\"Form1,Edit1\" ");
}

TEST_F(SampleHostDiagnosticsTest, CopyingPutsTheAttributeOnTheClipboardOfEveryProgram) {
    openOverButton1();
    // A known text goes in first, so that the wait below ends only when the click has replaced it.
    platform->clipboard().setText("something else");
    clickButton(navigation::TDiagnosticsButton::CopyFindPath);
    EXPECT_TRUE(pumpUntil([&] { return test::clipboardText() != "something else"; }));
    // Read from a second process, because text kept only inside this one would satisfy a check
    // made here.
    EXPECT_EQ(clipboardOfAnotherProcess(), "FindPath=\"Form1,Button1\" ");
}

TEST_F(SampleHostDiagnosticsTest, TheCopiedAttributePastedIntoAStepPointsItAtButton1) {
    openOverButton1();
    platform->clipboard().setText("");
    clickButton(navigation::TDiagnosticsButton::CopyFindPath);
    // rfind with position 0 tries the start of the text alone, so this waits until the clipboard
    // begins with the attribute's name.
    ASSERT_TRUE(pumpUntil([&] { return test::clipboardText().rfind("FindPath=", 0) == 0; }));
    const std::string pasted = clipboardOfAnotherProcess();

    const std::string guide = programFolder() + "Guide\\DiagnosticsPasted.xml";
    {
        // The inner block closes the file, and so writes it out, before parseConfig reads it.
        std::ofstream file(guide, std::ios::binary);
        // With the copied text in place the step ends in FormID="F" FindPath="Form1,Button1" />,
        // exactly as a guide's author would have it after pasting.
        file << "<Guide ID=\"DiagnosticsPasted\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                "<Step ID=\"Pasted\" FormID=\"F\" "
             << pasted << "/></GuideSteps></Guide>";
    }
    navigation::TFunNavigation& nav = host.navigation();
    ASSERT_TRUE(nav.parseConfig("", "Guide\\DiagnosticsPasted.xml")) << nav.getLastError();
    nav.startOnForm(host.hostForm());
    EXPECT_TRUE(nav.isRunning()) << nav.getLastError();
    ASSERT_NE(nav.state().TargetControl, nullptr);
    EXPECT_EQ(nav.state().TargetControl->nativeWindow(),
              reinterpret_cast<platform::WindowHandle>(host.button()));
    // The expected place is worked out from the window handles alone, independently of the
    // navigation's own search; the size is Button1's fixed 110 by 28.
    const platform::Box button1 = inGuidedArea(host.form(), host.button());
    EXPECT_EQ(nav.state().TargetRect, (platform::Box{button1.x, button1.y, 110, 28}));
    nav.stop();
    ::DeleteFileA(guide.c_str());
    ::DeleteFileA((programFolder() + "Guide\\DiagnosticsPasted.His").c_str());
}

// F6 in the window saves the host's windows beside the guide; guide-check --controls then finds
// a FindPath typo in another guide before anybody runs it.
TEST_F(SampleHostDiagnosticsTest, F6SavesTheWindowsInWhichGuideCheckFindsAFindPathTypo) {
    const std::string saved = programFolder() + "Guide\\HostWindows.xml";
    ::DeleteFileA(saved.c_str());
    openOverButton1();
    navigation::TDiagnosticsWindow& window = *host.navigation().diagnostics();
    ::SetFocus(::GetDlgItem(reinterpret_cast<HWND>(window.form().handle()),
                            window.field(navigation::TDiagnosticsField::Names)));
    ::keybd_event(VK_F6, 0, 0, 0);
    ::keybd_event(VK_F6, 0, KEYEVENTF_KEYUP, 0);
    ASSERT_TRUE(pumpUntil([&] {
        return ::GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES;
    })) << "F6 saved nothing";
    EXPECT_NE(window.logText().find(saved), std::string::npos) << window.logText();

    const std::string guide = programFolder() + "Guide\\FindPathTypo.xml";
    {
        std::ofstream file(guide, std::ios::binary);
        file << "<Guide ID=\"FindPathTypo\">\n<Forms><Form ID=\"F\"/></Forms>\n<GuideSteps>\n"
                "<Step ID=\"Typo\" FormID=\"F\" FindPath=\"Form1,Buton1\"/>\n"
                "<Step ID=\"Right\" FormID=\"F\" FindPath=\"Form1,Panel1,Edit1\"/>\n"
                "</GuideSteps></Guide>\n";
    }
    const test::TToolRun run = test::runTool(check::runGuideCheck, {guide, "--controls", saved});
    EXPECT_NE(run.out.find("FindPathTypo.xml:4:1: problem: the FindPath \"Form1,Buton1\" of step "
                           "Typo names no control of form Form1: none is named \"Buton1\" "
                           "(nearest names: Button1)"),
              std::string::npos)
        << run.out << run.err;
    // The second step's path is correct and must not be reported, which shows that the check does
    // not simply refuse every path.
    EXPECT_EQ(run.out.find("step Right names"), std::string::npos) << run.out;
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    ::DeleteFileA(guide.c_str());
    ::DeleteFileA(saved.c_str());
}

}  // namespace
}  // namespace guide::examples
