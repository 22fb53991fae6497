#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"
#include "platform/win32/test_window.h"

namespace guide::platform::win32 {
namespace {

using test::TestWindow;

class Win32WindowsTest : public ::testing::Test {
  protected:
    std::unique_ptr<IPlatform> platform = createPlatform();
    IWindows& windows = platform->windows();
};

TEST_F(Win32WindowsTest, PostedMessagesArriveInTheQueue) {
    TestWindow window(WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(windows.postMessage(window.handle(), msg::kFocusTargetForm, 3, 4));
    MSG message{};
    ASSERT_TRUE(::PeekMessageA(&message, window.get(), msg::kFocusTargetForm, msg::kFocusTargetForm,
                               PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_EQ(message.lParam, 4);
    EXPECT_FALSE(windows.postMessage(kNoWindow + 12345, msg::kUser, 0, 0));
}

TEST_F(Win32WindowsTest, AShownWindowIsFoundAtItsPointAndCanBeActivated) {
    // Topmost, so that windows of tests running beside this one cannot cover the probed point.
    TestWindow window(WS_POPUP | WS_VISIBLE, 203, 211, 60, 50, nullptr, test::hostClass(),
                      WS_EX_TOPMOST);
    ASSERT_TRUE(::IsWindowVisible(window.get()));
    EXPECT_EQ(windows.windowFromPoint(Point{230, 230}), window.handle());
    windows.setForegroundWindow(window.handle());
    EXPECT_EQ(::GetForegroundWindow(), window.get());
    EXPECT_EQ(windows.activeWindow(), window.handle());
    windows.setFocus(window.handle());
    EXPECT_EQ(::GetFocus(), window.get());
    ::ShowWindow(window.get(), SW_HIDE);
}

}  // namespace
}  // namespace guide::platform::win32
