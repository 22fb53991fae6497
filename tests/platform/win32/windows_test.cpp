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
}

}  // namespace
}  // namespace guide::platform::win32
