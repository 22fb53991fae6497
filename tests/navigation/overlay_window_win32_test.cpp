// The overlay window on the real Windows API under Wine: its styles, its place in the z-order in
// desktop-icon mode, and a real host form attached: its position changes reaching the tracking,
// moves re-reading the frame, minimising and restoring, closing.
//
// What Wine does faithfully is asserted. Where Windows does more, the test says so:
//  - HWND_BOTTOM: both change the logical z-order (GetWindow, WindowFromPoint); Windows also
//    lowers the window on screen, Wine keeps drawing it where it was.
//  - An owned window: Windows keeps it above its owner's top-level window, so the overlay owned
//    by the desktop's list view stays above the shell's window and the tracking's probes find
//    its message box. Wine would put it below the shell's window at HWND_BOTTOM; the backend
//    keeps it just above there under Wine, as Windows does.
//  - WM_ACTIVATEAPP: Wine passes 0 as lParam, Windows a thread id; only the message counts here.
//  - SetForegroundWindow to another program's window: Windows may refuse it; Wine lets it pass.
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/shell_helper_process.h"
#include "navigation/f_FunctionNavigation.h"
#include "platform/win32/backend.h"
#include "support/message_loop.h"
#include "support/scratch_folder.h"
#include "support/screen_cover.h"

namespace guide::navigation {
namespace {

// A host form of the test: a window class whose procedure records what it sees.
struct HostRecord {
    std::vector<UINT> positionFlags;  // WM_WINDOWPOSCHANGING, in order
    std::function<void()> onPositionChanging;
    bool ownProcedureAtDestroy = false;
};
HostRecord* record = nullptr;

LRESULT CALLBACK hostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (record != nullptr) {
        if (msg == WM_WINDOWPOSCHANGING) {
            record->positionFlags.push_back(reinterpret_cast<const WINDOWPOS*>(lParam)->flags);
            if (record->onPositionChanging) {
                record->onPositionChanging();
            }
        } else if (msg == WM_DESTROY) {
            record->ownProcedureAtDestroy =
                ::GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(hostProc);
        }
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

const char* hostClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = hostProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = "GuideTestOverlayHost";
        ::RegisterClassA(&wc);
        return "GuideTestOverlayHost";
    }();
    return name;
}

HWND hwnd(platform::WindowHandle handle) {
    return reinterpret_cast<HWND>(handle);
}

class OverlayWindowWin32 : public ::testing::Test {
  protected:
    void SetUp() override {
        record = &seen;
        platform->application().initialize();
        nav = std::make_unique<TFunNavigation>(*platform);
    }
    void TearDown() override {
        nav.reset();
        destroyHost();
        record = nullptr;
    }
    void destroyHost() {
        if (::IsWindow(host)) {
            ::ShowWindow(host, SW_HIDE);
            ::DestroyWindow(host);
        }
    }

    // A host form at 200, 150 of 400 × 300, attached to a running guide. Hidden unless a test
    // needs it on screen: without a window manager, hiding a shown window waits about 2 s.
    platform::IHostForm& attachHost(bool shown = false) {
        host = ::CreateWindowExA(0, hostClass(), "Host", WS_OVERLAPPEDWINDOW, 200, 150, 400, 300,
                                 nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        EXPECT_NE(host, nullptr);
        if (shown) {
            ::ShowWindow(host, SW_SHOW);
            ::SetForegroundWindow(host);
        }
        platform::IHostForm* form = nullptr;
        for (platform::IHostForm* candidate : platform->screen().forms()) {
            if (hwnd(candidate->nativeWindow()) == host) {
                form = candidate;
            }
        }
        EXPECT_NE(form, nullptr);
        // The guide shows its first step over the form.
        nav->showOnForm(form);
        return *form;
    }

    // Loads a guide of one step that points at this desktop icon and starts it on the desktop.
    void startOnDesktop(const std::string& icon) {
        guides.write("D.xml",
                     "<Guide ID=\"D\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                     "<Step ID=\"S\" FormID=\"F\" DesktopIcoNav=\"" +
                         icon + "\"/></GuideSteps></Guide>");
        ASSERT_TRUE(nav->parseConfig(guides.path().string() + "\\", "D.xml"))
            << nav->getLastError();
        nav->start();
        ASSERT_TRUE(nav->isRunning()) << nav->getLastError();
    }

    // Lets the message loop run until the condition holds or two seconds have passed.
    bool pumpUntil(const std::function<bool()>& condition) {
        return guide::test::pumpUntil(platform->application(), condition, std::chrono::seconds(2));
    }

    HostRecord seen;
    guide::test::ScratchFolder guides;
    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    std::unique_ptr<TFunNavigation> nav;
    HWND host = nullptr;
};

TEST_F(OverlayWindowWin32, TheOverlayIsALayeredToolWindowThatIsNeverActivated) {
    const HWND overlay = hwnd(nav->window().handle());
    // Windows and Wine add WS_CLIPSIBLINGS to every top-level window by themselves.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(overlay, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongA(overlay, GWL_EXSTYLE)),
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE));
    EXPECT_EQ(::GetClassLongA(overlay, GCL_STYLE) & CS_SAVEBITS, static_cast<DWORD>(CS_SAVEBITS));
    EXPECT_EQ(::GetParent(overlay), nullptr);
    EXPECT_EQ(::GetWindow(overlay, GW_OWNER), nullptr);

    nav->window().show();
    guide::test::expectCoversTheScreen(overlay);
    EXPECT_NE(::GetForegroundWindow(), overlay);
    nav->window().hide();
}

TEST_F(OverlayWindowWin32, InDesktopIconModeEveryPositionChangeKeepsItAtTheBottom) {
    desktop::test::ShellHelperProcess shell({"Recycle Bin", "Computer"});
    ASSERT_TRUE(shell.running());
    const HWND overlay = hwnd(nav->window().handle());
    const HWND other =
        ::CreateWindowExA(WS_EX_TOOLWINDOW, hostClass(), "", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                          nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    const auto raise = [&] {
        ::SetWindowPos(overlay, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    };
    nav->window().show();
    raise();
    bool aboveOther = false;
    for (HWND below = overlay; below != nullptr; below = ::GetWindow(below, GW_HWNDNEXT)) {
        aboveOther |= below == other;
    }
    EXPECT_TRUE(aboveOther) << "no step on screen: it goes on top";
    startOnDesktop("Computer");
    raise();
    // At the bottom, which for an owned window is just above its owner's top-level window (the
    // shell's windows are another program's, which may come forward over ours meanwhile).
    const HWND shellTop = ::GetAncestor(reinterpret_cast<HWND>(shell.listView()), GA_ROOT);
    EXPECT_EQ(::GetWindow(overlay, GW_HWNDNEXT), shellTop) << "a desktop step stays at the bottom";
    nav->stop();
    ::ShowWindow(other, SW_HIDE);
    ::DestroyWindow(other);
}

TEST_F(OverlayWindowWin32, PlacedOnTheDesktopItIsOwnedByTheListViewAndStaysAtTheBottom) {
    desktop::test::ShellHelperProcess shell({"Recycle Bin", "Computer"});
    ASSERT_TRUE(shell.running());
    startOnDesktop("Computer");
    const HWND overlay = hwnd(nav->window().handle());
    EXPECT_TRUE(::IsWindowVisible(overlay));
    const DWORD children = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU;
    const auto styleOf = [&] {
        return static_cast<DWORD>(::GetWindowLongA(overlay, GWL_STYLE)) & ~WS_VISIBLE;
    };
    EXPECT_EQ(styleOf(), WS_POPUP | children);
    EXPECT_EQ(::GetAncestor(overlay, GA_PARENT), ::GetDesktopWindow()) << "still top-level";
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(::GetWindow(overlay, GW_OWNER)), shell.listView());
    // At the bottom, which for an owned window is just above its owner's top-level window.
    const HWND shellTop = ::GetAncestor(reinterpret_cast<HWND>(shell.listView()), GA_ROOT);
    EXPECT_EQ(::GetWindow(overlay, GW_HWNDNEXT), shellTop) << "at the bottom";
    ::SetWindowPos(overlay, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(::GetWindow(overlay, GW_HWNDNEXT), shellTop) << "kept at the bottom";
    // Placing it again adds nothing and keeps the owner.
    nav->placeOnDesktop(true);
    EXPECT_EQ(styleOf(), WS_POPUP | children);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(::GetWindow(overlay, GW_OWNER)), shell.listView());
    nav->stop();
}

TEST_F(OverlayWindowWin32, ResizeInPlaceAndMaximiseFlagsReachTheTracking) {
    struct Case {
        const char* what;
        bool shown;
        std::function<void(HWND)> change;
        UINT flags;  // of the first WM_WINDOWPOSCHANGING the change gives
        bool rereads;
    };
    const Case cases[] = {
        {"SetWindowPos(NOZORDER | NOOWNERZORDER) in place", false,
         [](HWND w) { ::SetWindowPos(w, nullptr, 200, 150, 400, 300, 0x0204); }, 0x0204, true},
        {"the same with NOACTIVATE", false,
         [](HWND w) { ::SetWindowPos(w, nullptr, 200, 150, 400, 300, 0x0214); }, 0x0214, false},
        // A hidden window would also be shown (SWP_SHOWWINDOW beside the state change).
        {"maximise", true, [](HWND w) { ::ShowWindow(w, SW_MAXIMIZE); }, 0x8020, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nav = std::make_unique<TFunNavigation>(*platform);
        attachHost(c.shown);
        // The form's own procedure runs before the tracking looks at the message, so at the
        // second message it sees what the first one asked for.
        std::vector<std::int32_t> tagBefore;
        seen.positionFlags.clear();
        seen.onPositionChanging = [&] { tagBefore.push_back(nav->tracker().tag()); };
        c.change(host);
        seen.onPositionChanging = nullptr;
        ASSERT_FALSE(seen.positionFlags.empty());
        EXPECT_EQ(seen.positionFlags.front(), c.flags);
        const std::int32_t afterFirst = tagBefore.size() > 1 ? tagBefore[1] : nav->tracker().tag();
        EXPECT_EQ((afterFirst & track::kRereadBounds) != 0, c.rereads);
        nav.reset();
        destroyHost();
    }
}

TEST_F(OverlayWindowWin32, MovingTheFormReReadsTheFrameOnTheNextTick) {
    attachHost();
    nav->window().show();
    // A drag moves the form step by step; from the second step on its bounds differ from the
    // frame.
    ::SetWindowPos(host, nullptr, 230, 160, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(host, nullptr, 260, 170, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_NE(nav->tracker().tag() & track::kRereadBounds, 0);
    EXPECT_TRUE(pumpUntil([&] {
        return nav->state().FrameRect == (platform::Box{260, 170, 400, 300});
    }));
    nav->window().hide();
}

TEST_F(OverlayWindowWin32, MinimisingTheApplicationHidesTheOverlayAndRestoringShowsIt) {
    attachHost(true);
    nav->window().show();
    const HWND application = hwnd(platform->application().handle());
    ::ShowWindow(application, SW_MINIMIZE);
    ::ShowWindow(host, SW_MINIMIZE);
    EXPECT_TRUE(pumpUntil([&] { return !nav->window().showing(); }));

    ::ShowWindow(application, SW_RESTORE);
    ::ShowWindow(application, SW_HIDE);
    ::ShowWindow(host, SW_RESTORE);
    ::SetForegroundWindow(host);
    EXPECT_TRUE(pumpUntil([&] { return nav->window().showing(); }));
    EXPECT_EQ(::GetFocus(), host);
    nav->window().hide();
}

TEST_F(OverlayWindowWin32, ClosingTheFormGivesItsProcedureBackAndStopsTheGuide) {
    attachHost();
    ASSERT_NE(::GetWindowLongPtrA(host, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(hostProc));
    ::SendMessageA(host, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(host));
    EXPECT_TRUE(seen.ownProcedureAtDestroy);
    EXPECT_FALSE(nav->isRunning());
    EXPECT_EQ(nav->state().TargetForm, nullptr);
}

TEST_F(OverlayWindowWin32, DetachingPutsTheFormsOwnProcedureBackExactly) {
    attachHost();
    nav->setTargetForm(nullptr);
    EXPECT_EQ(::GetWindowLongPtrA(host, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(hostProc));
    EXPECT_EQ(::GetWindow(hwnd(nav->window().handle()), GW_OWNER), nullptr);
}

}  // namespace
}  // namespace guide::navigation
