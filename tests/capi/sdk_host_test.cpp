// The sample host built on its own against the installed SDK (find_package), started as its
// user starts it: its tour shows over its form, and a click through the hole presses Button1.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host_process.h"
#include "support/screen_cover.h"

namespace guide::capi::test {
namespace {

constexpr UINT kShowTourCommand = 101;
constexpr UINT kResetTourCommand = 102;

// The list's lines, asked of the process that owns it (in UTF-16, which the system carries
// across processes whole; the lines are ASCII).
std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t line[256] = {};
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
        lines.emplace_back(line, line + ::lstrlenW(line));
    }
    return lines;
}

TEST(SdkHost, AHostBuiltWithFindPackageShowsItsTourOverButton1) {
    const std::string folder = GUIDE_SDK_HOST_DIR "/";
    THostProcess host;
    ASSERT_TRUE(host.start(folder, "SampleHost.exe"));
    const HWND form = host.waitForWindow("TSampleForm1", 10000);
    ASSERT_NE(form, nullptr);
    ::SetForegroundWindow(form);
    // From its first step, whatever a run before this one recorded.
    ::PostMessageA(form, WM_COMMAND, kResetTourCommand, 0);
    ::PostMessageA(form, WM_COMMAND, kShowTourCommand, 0);
    const HWND overlay = host.waitForWindow("VornGuide", 10000);
    ASSERT_NE(overlay, nullptr) << "the tour is shown";
    EXPECT_EQ(::GetWindow(overlay, GW_OWNER), form);
    guide::test::expectCoversTheScreen(overlay);

    const HWND panel = ::FindWindowExA(form, nullptr, "TSamplePanel", nullptr);
    const HWND button = ::FindWindowExA(panel, nullptr, "BUTTON", nullptr);
    const HWND list = ::FindWindowExA(panel, nullptr, "LISTBOX", nullptr);
    ASSERT_TRUE(panel && button && list);
    EXPECT_TRUE(waitUntil([&] { return reachableAtItsCentre(button); }, 3000))
        << "the hole lies over Button1; its centre reaches " << whatIsAtTheCentreOf(button);
    clickAt(centreOf(button));
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::vector<std::string> lines = listLines(list);
            return !lines.empty() && lines.back() == "Button1 pressed";
        },
        3000));
    ::PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(host.waitForEnd(5000));
    EXPECT_EQ(host.exitCode(), 0u);
}

// A host in C that links the import library (VornGuide::c) starts, shows its step over its
// button and ends cleanly.
TEST(SdkHost, AHostInCLinkedAgainstTheImportLibraryShowsItsStep) {
    THostProcess host;
    ASSERT_TRUE(host.start(GUIDE_SDK_C_HOST_DIR "/", "SdkCHost.exe"));
    const HWND form = host.waitForWindow("TSdkCHostForm", 10000);
    ASSERT_NE(form, nullptr);
    const HWND overlay = host.waitForWindow("VornGuide", 10000);
    ASSERT_NE(overlay, nullptr) << "the step is shown";
    EXPECT_EQ(::GetWindow(overlay, GW_OWNER), form);
    const HWND button = ::FindWindowExA(form, nullptr, "BUTTON", nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(waitUntil([&] { return reachableAtItsCentre(button); }, 3000))
        << "the hole lies over Button1; its centre reaches " << whatIsAtTheCentreOf(button);
    ::PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(host.waitForEnd(5000));
    EXPECT_EQ(host.exitCode(), 0u);
}

}  // namespace
}  // namespace guide::capi::test
