#include <windows.h>

#include <stdexcept>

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

TEST_F(ApplicationTest, OwnWindowIsHiddenAndHasNoEdgeBits) {
    const HWND window = reinterpret_cast<HWND>(app.handle());
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(::IsWindowVisible(window));
    platform->windows().setExStyle(app.handle(), style::kExToolWindow);
    EXPECT_EQ(platform->windows().exStyle(app.handle()), style::kExToolWindow);
}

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

TEST_F(ApplicationTest, HookSeesPostedMessagesAndTerminateEndsTheLoop) {
    int seen = 0;
    app.setMessageHook([&](Message& message) {
        if (message.msg == kProbe) {
            ++seen;
            EXPECT_EQ(message.wParam, 11u);
            EXPECT_EQ(message.lParam, 22);
            if (seen == 2) {
                app.terminate();
            }
            return true;
        }
        return false;
    });
    ::PostMessageA(reinterpret_cast<HWND>(app.handle()), kProbe, 11, 22);
    ::PostMessageA(nullptr, kProbe, 11, 22);  // a thread message has no window
    app.run();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(app.terminated());
}

TEST_F(ApplicationTest, ProcessMessagesHandlesWhatIsWaitingAndReturns) {
    int seen = 0;
    app.setMessageHook([&](Message& message) { return message.msg == kProbe && ++seen > 0; });
    for (int i = 0; i < 3; ++i) {
        ::PostMessageA(reinterpret_cast<HWND>(app.handle()), kProbe, 0, 0);
    }
    app.processMessages();
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(app.terminated());
    // An empty hook removes it.
    app.setMessageHook({});
    ::PostMessageA(reinterpret_cast<HWND>(app.handle()), kProbe, 0, 0);
    app.processMessages();
    EXPECT_EQ(seen, 3);
}

TEST_F(ApplicationTest, TerminateBeforeRunReturnsAtOnce) {
    app.terminate();
    app.run();
    EXPECT_TRUE(app.terminated());
}

TEST_F(ApplicationTest, EndOfSessionEndsTheLoop) {
    ::PostMessageA(reinterpret_cast<HWND>(app.handle()), WM_ENDSESSION, TRUE, 0);
    app.run();
    EXPECT_TRUE(app.terminated());
}

TEST_F(ApplicationTest, AnExceptionOfACallbackLeavesTheLoop) {
    auto timer = platform->timers().createTimer();
    timer->setInterval(10);
    timer->setOnTimer([] { throw std::runtime_error("from a timer"); });
    timer->setEnabled(true);
    try {
        app.run();
        ADD_FAILURE() << "run returned without the exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "from a timer");
    }
}

}  // namespace
}  // namespace guide::platform::win32
