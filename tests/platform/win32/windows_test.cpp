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

TEST_F(Win32WindowsTest, StylesAreReadAndReplacedWhole) {
    TestWindow window(WS_POPUP, 10, 10, 50, 50);
    EXPECT_EQ(windows.style(window.handle()) & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    windows.setExStyle(window.handle(), style::kExToolWindow | style::kExNoActivate);
    EXPECT_EQ(windows.exStyle(window.handle()), style::kExToolWindow | style::kExNoActivate);
    windows.setExStyle(window.handle(), style::kExToolWindow);
    EXPECT_EQ(windows.exStyle(window.handle()), style::kExToolWindow);
    windows.setStyle(window.handle(), WS_POPUP | WS_CLIPCHILDREN);
    EXPECT_EQ(windows.style(window.handle()) & (WS_POPUP | WS_CLIPCHILDREN),
              static_cast<DWORD>(WS_POPUP | WS_CLIPCHILDREN));
}

TEST_F(Win32WindowsTest, OwnerLinksAreSetAndCleared) {
    TestWindow owner(WS_POPUP, 0, 0, 10, 10);
    TestWindow popup(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(windows.owner(popup.handle()), kNoWindow);
    windows.setOwner(popup.handle(), owner.handle());
    EXPECT_EQ(windows.owner(popup.handle()), owner.handle());
    windows.setOwner(popup.handle(), kNoWindow);
    EXPECT_EQ(windows.owner(popup.handle()), kNoWindow);
}

TEST_F(Win32WindowsTest, PositionsAndProbes) {
    TestWindow window(WS_POPUP, 0, 0, 10, 10);
    windows.setWindowPos(window.handle(), z::kTop, 30, 40, 120, 80, swp::kNoActivate);
    EXPECT_EQ(windows.windowRect(window.handle()), (Rect{30, 40, 150, 120}));
    EXPECT_TRUE(windows.isWindow(window.handle()));
    EXPECT_FALSE(windows.isWindow(kNoWindow));
    EXPECT_FALSE(windows.isVisible(window.handle()));
    EXPECT_FALSE(windows.isIconic(window.handle()));
    EXPECT_EQ(windows.windowRect(kNoWindow), Rect{});
}

TEST_F(Win32WindowsTest, ScreenAndWorkArea) {
    const Point size = windows.screenSize();
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    const Rect work = windows.workArea();
    EXPECT_GE(work.left, 0);
    EXPECT_GE(work.top, 0);
    EXPECT_LE(work.right, size.x);
    EXPECT_LE(work.bottom, size.y);
    EXPECT_GT(work.width(), 0);
}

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
    ASSERT_TRUE(windows.isVisible(window.handle()));
    EXPECT_EQ(windows.windowFromPoint(Point{230, 230}), window.handle());
    windows.setForegroundWindow(window.handle());
    EXPECT_EQ(windows.foregroundWindow(), window.handle());
    EXPECT_EQ(windows.activeWindow(), window.handle());
    windows.setFocus(window.handle());
    EXPECT_EQ(::GetFocus(), window.get());
    ::ShowWindow(window.get(), SW_HIDE);
}

}  // namespace
}  // namespace guide::platform::win32
