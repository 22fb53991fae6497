#include <windows.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"
#include "platform/win32/test_window.h"
#include "support/form_recorder.h"

namespace guide::platform::win32 {
namespace {

class Win32FormsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform->application().initialize(); }
    std::unique_ptr<IForm> make(const FormParams& params = {}) {
        return platform->forms().createForm(params, &events, &events);
    }
    static HWND hwnd(const IForm& form) { return reinterpret_cast<HWND>(form.handle()); }

    std::unique_ptr<IPlatform> platform = createPlatform();
    guide::test::FormRecorder events;
};

TEST_F(Win32FormsTest, WindowPosChangingCanChangeTheZOrder) {
    auto lower = make();
    auto upper = make();
    lower->setBounds(0, 0, 20, 20);
    upper->setBounds(0, 0, 20, 20);
    upper->bringToFront();
    // Every move of lower is turned into "put it at the bottom".
    events.forcedInsertAfter = z::kBottom;
    lower->bringToFront();
    events.forcedInsertAfter = kNoWindow;
    HWND below = hwnd(*upper);
    bool lowerIsBelowUpper = false;
    while ((below = ::GetWindow(below, GW_HWNDNEXT)) != nullptr) {
        lowerIsBelowUpper |= below == hwnd(*lower);
    }
    EXPECT_TRUE(lowerIsBelowUpper);
}

TEST_F(Win32FormsTest, MessagesReachTheEventsAndTheirAnswersCount) {
    auto form = make();
    EXPECT_EQ(::SendMessageA(hwnd(*form), WM_ERASEBKGND, 0, 0), 1);
    EXPECT_EQ(events.messages.back(), msg::kEraseBackground);
    ::SendMessageA(hwnd(*form), msg::kFocusTargetForm, 0, 0);
    EXPECT_EQ(events.messages.back(), msg::kFocusTargetForm);
}

TEST_F(Win32FormsTest, ANoActivateStyleGainedAfterCreationIsHonouredWhenShown) {
    // The overlay is created as a plain tool window and made non-activating afterwards.
    auto form =
        make(FormParams{style::kPopup, style::kExToolWindow, style::kClassSaveBits, kNoWindow});
    ::SetWindowLongA(hwnd(*form), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE);
    form->setBounds(320, 320, 40, 40);
    form->show();
    EXPECT_TRUE(form->showing());
    EXPECT_NE(::GetForegroundWindow(), hwnd(*form));
    EXPECT_NE(::GetActiveWindow(), hwnd(*form));
}

TEST_F(Win32FormsTest, MouseAndKeysArriveInTheFormLibrarysTerms) {
    auto form = make();
    ::SendMessageA(hwnd(*form), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 7));
    // The press holds the mouse for the form until the release.
    EXPECT_EQ(::GetCapture(), hwnd(*form));
    ::SendMessageA(hwnd(*form), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(6, 8));
    EXPECT_EQ(::GetCapture(), nullptr);
    ::SendMessageA(hwnd(*form), WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(-3, 9));
    ::SendMessageA(hwnd(*form), WM_RBUTTONUP, 0, MAKELPARAM(1, 2));
    ::SendMessageA(hwnd(*form), WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(::SendMessageA(hwnd(*form), WM_KEYDOWN, VK_ESCAPE, 0), 0);
    const std::vector<std::string> expected = {
        "down 0 9 5,7",  // left button, Shift + Left
        "up 0 1 6,8",    // Shift
        "move 12 -3,9",  // Ctrl + Left; client points may be negative
        "up 1 0 1,2",    // right button
        "key 65",       "key 27",
    };
    EXPECT_EQ(events.input, expected);
}

// A window of another thread that stops answering for a while, as a hung shell's list view does.
class HungWindow {
  public:
    HungWindow() : release_(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        const HANDLE made = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([this, made] {
            test::TestWindow window(WS_POPUP, 0, 0, 10, 10);
            window_ = window.get();
            ::SetEvent(made);
            ::WaitForSingleObject(release_, kHangsMs);
        });
        ::WaitForSingleObject(made, INFINITE);
        ::CloseHandle(made);
    }
    ~HungWindow() {
        ::SetEvent(release_);
        thread_.join();
        ::CloseHandle(release_);
    }
    HungWindow(const HungWindow&) = delete;
    HungWindow& operator=(const HungWindow&) = delete;
    WindowHandle handle() const { return reinterpret_cast<WindowHandle>(window_); }

    static constexpr DWORD kHangsMs = 3000;

  private:
    HANDLE release_;
    HWND window_ = nullptr;
    std::thread thread_;
};

// The overlay among the desktop's icons is a top-level form with the child style, owned by the
// list view of the shell's process. Whatever Windows' default handling of a child window asks its
// parent (under Wine: the owner) is answered by the form itself, so a hung owner holds none of it.
TEST_F(Win32FormsTest, AChildStyledFormOwnedByAHungWindowAnswersTheMouseAtOnce) {
    auto form = make(FormParams{style::kPopup, style::kExToolWindow | style::kExNoActivate,
                                style::kClassSaveBits, kNoWindow});
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    const WPARAM self = reinterpret_cast<WPARAM>(hwnd(*form));
    const Case cases[] = {
        {"set cursor", WM_SETCURSOR, self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)},
        {"mouse activate", WM_MOUSEACTIVATE, self, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)},
        {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(5, 5)},
        {"horizontal wheel", WM_MOUSEHWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(5, 5)},
        {"context menu", WM_CONTEXTMENU, self, MAKELPARAM(5, 5)},
        {"application command", WM_APPCOMMAND, self, MAKELPARAM(0, APPCOMMAND_BROWSER_BACKWARD)},
        {"system character", WM_SYSCHAR, VK_SPACE, 1 << 29},
    };
    const HCURSOR arrow = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    IWindows& windows = platform->windows();
    windows.setStyle(form->handle(), windows.style(form->handle()) | style::kChild |
                                         style::kClipSiblings | style::kClipChildren |
                                         style::kSysMenu);
    for (const Case& c : cases) {
        HungWindow owner;
        windows.setOwner(form->handle(), owner.handle());
        ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        const DWORD started = ::GetTickCount();
        const LRESULT answer = ::SendMessageA(hwnd(*form), c.msg, c.wParam, c.lParam);
        EXPECT_LT(::GetTickCount() - started, HungWindow::kHangsMs / 2) << c.name;
        if (c.msg == WM_SETCURSOR) {
            EXPECT_EQ(answer, TRUE);
            EXPECT_EQ(::GetCursor(), arrow);
        }
        if (c.msg == WM_MOUSEACTIVATE) {
            // Never activated, as its style says.
            EXPECT_EQ(answer, MA_NOACTIVATE);
        }
    }
}

}  // namespace
}  // namespace guide::platform::win32
