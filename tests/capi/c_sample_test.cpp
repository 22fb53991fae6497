// The C sample host under Wine, started as its user starts it: built as C by the plain MinGW C
// compiler against vorn_guide.h, it loads VornGuide.dll itself and shows a tip over its own
// button; the mask keeps clicks off the rest of its form, a click through the hole presses the
// button, the host's own guide button reaches its C callback, and after it unloads the DLL the
// program runs on with no window of the guide left.
#include <windows.h>

#include <gtest/gtest.h>

#include "host_process.h"
#include "support/screen_cover.h"

namespace guide::capi::test {
namespace {

constexpr UINT kUnloadCommand = 3;
// Where the sample puts its "Say hello" button in the guided area (the form's bounds).
constexpr POINT kSayHelloCentre{240 + 110 / 2, 220 + 30 / 2};

TEST(CSampleHost, ShowsATipOverItsButtonAnswersItsGuideButtonAndRunsOnWithoutTheDll) {
    THostProcess sample;
    ASSERT_TRUE(sample.start(programFolder(), "CHost.exe"));
    const HWND form = sample.waitForWindow("TCHostForm", 10000);
    ASSERT_NE(form, nullptr);
    const HWND overlay = sample.waitForWindow("VornGuide", 10000);
    ASSERT_NE(overlay, nullptr) << "the tip is shown";
    EXPECT_EQ(::GetWindow(overlay, GW_OWNER), form);
    guide::test::expectCoversTheScreen(overlay);
    const HWND status = ::FindWindowExA(form, nullptr, "STATIC", nullptr);
    const HWND pressMe = ::FindWindowExA(form, nullptr, "BUTTON", "Press me");
    const HWND unload = ::FindWindowExA(form, nullptr, "BUTTON", "Unload the guide");
    ASSERT_TRUE(status && pressMe && unload);
    ::SetForegroundWindow(form);
    EXPECT_EQ(textOf(status), "Ready");

    // The mask lies over the rest of the form.
    clickAt(centreOf(unload));
    ::Sleep(300);
    EXPECT_EQ(textOf(status), "Ready");
    EXPECT_FALSE(sample.windows("VornGuide").empty());

    EXPECT_TRUE(waitUntil([&] { return reachableAtItsCentre(pressMe); }, 3000))
        << "the hole lies over the button; its centre reaches " << whatIsAtTheCentreOf(pressMe);
    EXPECT_FALSE(reachableAtItsCentre(unload));
    clickAt(centreOf(pressMe));
    EXPECT_TRUE(waitUntil([&] { return textOf(status) == "Button1 pressed"; }, 3000))
        << textOf(status);

    RECT bounds{};
    ::GetWindowRect(form, &bounds);
    clickAt(POINT{bounds.left + kSayHelloCentre.x, bounds.top + kSayHelloCentre.y});
    EXPECT_TRUE(
        waitUntil([&] { return textOf(status) == "Guide button ACSayHello (Say hello)"; }, 3000))
        << textOf(status);

    ::PostMessageA(form, WM_COMMAND, kUnloadCommand, 0);
    EXPECT_TRUE(waitUntil([&] { return textOf(status) == "The guide is unloaded"; }, 3000));
    EXPECT_TRUE(sample.windows("VornGuide").empty());

    // It runs on: its button answers as before, with nothing of the guide over it.
    EXPECT_FALSE(sample.waitForEnd(500));
    clickAt(centreOf(pressMe));
    EXPECT_TRUE(waitUntil([&] { return textOf(status) == "Button1 pressed"; }, 3000));
    ::PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(sample.waitForEnd(5000));
    EXPECT_EQ(sample.exitCode(), 0u);
}

}  // namespace
}  // namespace guide::capi::test
