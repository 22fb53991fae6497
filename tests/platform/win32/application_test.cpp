#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"

namespace guide::platform::win32 {
namespace {

constexpr UINT kProbe = WM_USER + 7;

struct OwnedSearch {
    HWND owner;
    HWND form = nullptr;
};

BOOL CALLBACK findOwned(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<OwnedSearch*>(context);
    if (::GetWindow(window, GW_OWNER) == search.owner) {
        search.form = window;
    }
    return TRUE;
}

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { app.initialize(); }
    std::unique_ptr<IPlatform> platform = createPlatform();
    IApplication& app = platform->application();
};

TEST_F(ApplicationTest, HiddenMainFormIsZeroSizedOwnedAndNeverShown) {
    app.createHiddenMainForm();
    OwnedSearch found{reinterpret_cast<HWND>(app.handle())};
    ::EnumThreadWindows(::GetCurrentThreadId(), findOwned, reinterpret_cast<LPARAM>(&found));
    ASSERT_NE(found.form, nullptr);
    RECT r{};
    ::GetWindowRect(found.form, &r);
    EXPECT_EQ(r.right - r.left, 0);
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_FALSE(::IsWindowVisible(found.form));
    EXPECT_EQ(::GetWindowLongA(found.form, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
}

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
    EXPECT_TRUE(app.terminated());
}

TEST_F(ApplicationTest, EndOfSessionEndsTheLoop) {
    ::PostMessageA(reinterpret_cast<HWND>(app.handle()), WM_ENDSESSION, TRUE, 0);
    app.run();
    EXPECT_TRUE(app.terminated());
}

}  // namespace
}  // namespace guide::platform::win32
