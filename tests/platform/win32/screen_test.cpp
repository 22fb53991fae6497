#include <windows.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"
#include "platform/win32/test_window.h"

namespace guide::platform::win32 {
namespace {

using test::TestWindow;

struct FreedSink : IFreeNotificationSink {
    std::vector<IHostForm*> freed;
    void onFormFreed(IHostForm& form) override { freed.push_back(&form); }
};

class Win32ScreenTest : public ::testing::Test {
  protected:
    IHostForm* find(WindowHandle window) {
        for (IHostForm* form : platform->screen().forms()) {
            if (form->nativeWindow() == window) {
                return form;
            }
        }
        return nullptr;
    }
    std::unique_ptr<IPlatform> platform = createPlatform();
};

// Names come from the form library's own record; a control of a system class has the system's
// spelling of it.
TEST_F(Win32ScreenTest, NamesAreTheFormLibrarysAndSystemClassesKeepTheirSpelling) {
    TestWindow form(WS_POPUP, 40, 50, 300, 200);
    TestWindow button(WS_CHILD | WS_VISIBLE, 10, 20, 80, 25, form.get(), "BUTTON");
    ASSERT_TRUE(setControlName(*platform, form.handle(), "MainForm"));
    ASSERT_TRUE(setControlName(*platform, button.handle(), "btnOK"));
    EXPECT_FALSE(setControlName(*platform, kNoWindow, "none"));

    IHostForm* host = find(form.handle());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->name(), "MainForm");
    EXPECT_EQ(host->className(), "GuideTestHost");
    const auto children = host->children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0]->name(), "btnOK");
    EXPECT_EQ(children[0]->className(), "Button");
}

TEST_F(Win32ScreenTest, AReplacedWindowProcedureSeesMessagesAndCanCallTheSavedOne) {
    TestWindow form(WS_POPUP, 0, 0, 100, 100);
    IHostForm* host = find(form.handle());
    ASSERT_NE(host, nullptr);
    const LONG_PTR own = ::GetWindowLongPtrA(form.get(), GWLP_WNDPROC);
    IHostForm::WindowProc saved = host->windowProc();
    std::vector<std::uint32_t> seen;
    host->setWindowProc([&](Message& message) {
        seen.push_back(message.msg);
        if (message.msg == WM_USER + 1) {
            message.result = 42;
            return;
        }
        saved(message);
    });
    EXPECT_EQ(::SendMessageA(form.get(), WM_USER + 1, 0, 0), 42);
    // Default handling through the saved procedure: WM_GETTEXTLENGTH of an empty title.
    EXPECT_EQ(::SendMessageA(form.get(), WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), WM_GETTEXTLENGTH), seen.end());
    EXPECT_NE(::GetWindowLongPtrA(form.get(), GWLP_WNDPROC), own);
    // Given back, the hook sees nothing more and the window answers as before: its own
    // procedure is the window's procedure again.
    host->setWindowProc(saved);
    seen.clear();
    EXPECT_EQ(::SendMessageA(form.get(), WM_USER + 1, 0, 0), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(::GetWindowLongPtrA(form.get(), GWLP_WNDPROC), own);
}

TEST_F(Win32ScreenTest, AFreeNotificationKeepsTheFormHookedUntilItIsDropped) {
    TestWindow form(WS_POPUP, 0, 0, 100, 100);
    IHostForm* host = find(form.handle());
    ASSERT_NE(host, nullptr);
    const LONG_PTR own = ::GetWindowLongPtrA(form.get(), GWLP_WNDPROC);
    FreedSink sink;
    host->addFreeNotification(sink);
    host->setWindowProc(host->windowProc());
    EXPECT_NE(::GetWindowLongPtrA(form.get(), GWLP_WNDPROC), own) << "still told of its end";
    host->removeFreeNotification(sink);
    EXPECT_EQ(::GetWindowLongPtrA(form.get(), GWLP_WNDPROC), own);
}

}  // namespace
}  // namespace guide::platform::win32
