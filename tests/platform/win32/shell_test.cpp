// What the shell primitives do on the real API beyond the contract (tests/platform/contract/):
// any message reaches a window, and a client area starts below the window's caption.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"
#include "platform/win32/test_window.h"

namespace guide::platform::win32 {
namespace {

using test::TestWindow;

// A class no other test uses.
const char* shellTestClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GuideShellTestWindow";
        ::RegisterClassA(&wc);
        return "GuideShellTestWindow";
    }();
    return name;
}

class Win32ShellTest : public ::testing::Test {
  protected:
    std::unique_ptr<IPlatform> platform = createPlatform();
    IShell& shell = platform->shell();
};

TEST_F(Win32ShellTest, MessagesAreAnsweredOrGiveNothingAndClientOriginsAreOnScreen) {
    TestWindow window(WS_POPUP | WS_CAPTION, 100, 80, 200, 150, nullptr, shellTestClass());
    ::SetWindowTextA(window.get(), "answer");
    char text[16] = {};
    EXPECT_EQ(shell.sendMessage(window.handle(), WM_GETTEXT, sizeof text,
                                reinterpret_cast<std::uintptr_t>(text)),
              6);
    EXPECT_STREQ(text, "answer");
    POINT origin{0, 0};
    ::ClientToScreen(window.get(), &origin);
    EXPECT_EQ(shell.clientOrigin(window.handle()), (Point{origin.x, origin.y}));
    // Below the caption: the client area starts inside the window's rectangle.
    EXPECT_GT(origin.y, 80);
    const WindowHandle gone = window.handle();
    ::DestroyWindow(window.get());
    EXPECT_EQ(shell.sendMessage(gone, WM_GETTEXT, 0, 0), std::nullopt);
    EXPECT_EQ(shell.clientOrigin(gone), std::nullopt);
}

}  // namespace
}  // namespace guide::platform::win32
