#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"

namespace guide::platform::win32 {
namespace {

constexpr UINT kProbe = WM_USER + 7;

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { app.initialize(); }
    std::unique_ptr<IPlatform> platform = createPlatform();
    IApplication& app = platform->application();
};

TEST_F(ApplicationTest, TheHookSeesThreadMessagesToo) {
    int seen = 0;
    app.setMessageHook([&](Message& message) {
        if (message.msg == kProbe) {
            ++seen;
            EXPECT_EQ(message.window, kNoWindow);
            EXPECT_EQ(message.wParam, 11u);
            EXPECT_EQ(message.lParam, 22);
            app.terminate();
            return true;
        }
        return false;
    });
    ::PostMessageA(nullptr, kProbe, 11, 22);  // a thread message has no window
    app.run();
    EXPECT_EQ(seen, 1);
}

// A host without the form library minimises its forms, not the application's window.
TEST_F(ApplicationTest, TheApplicationIsMinimisedWhenEveryWindowOnTheTaskbarIs) {
    const auto make = [](DWORD exStyle, HWND owner) {
        return ::CreateWindowExA(exStyle, "STATIC", "", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                 owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    };
    const HWND main = make(0, nullptr);
    const HWND tool = make(WS_EX_TOOLWINDOW, nullptr);
    const HWND owned = make(0, main);
    ::ShowWindow(tool, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(app.isMinimized()) << "a tool window has no taskbar button";
    ::ShowWindow(main, SW_SHOWNOACTIVATE);
    ::ShowWindow(owned, SW_SHOWNOACTIVATE);
    EXPECT_FALSE(app.isMinimized());
    ::ShowWindow(main, SW_MINIMIZE);
    EXPECT_TRUE(app.isMinimized()) << "the tool window and the owned one do not count";
    ::ShowWindow(main, SW_RESTORE);
    EXPECT_FALSE(app.isMinimized());
    for (HWND window : {owned, tool, main}) {
        ::ShowWindow(window, SW_HIDE);
        ::DestroyWindow(window);
    }
}

TEST_F(ApplicationTest, EndOfSessionEndsTheLoop) {
    ::PostMessageA(reinterpret_cast<HWND>(app.handle()), WM_ENDSESSION, TRUE, 0);
    app.run();  // returns: the session's end ended the loop
}

}  // namespace
}  // namespace guide::platform::win32
