// The locator against the shell helper, a 64-bit program of its own: the 32-bit build reads its
// list view through WOW64 with the 64-bit record, the 64-bit build directly. Run in a Chinese
// locale, so the ANSI code page is 936 and captions travel in it.
// Windows adds what Wine does not have: integrity levels (a shell above us refuses OpenProcess
// and nothing is found, as the simulated shell's refusal tests show) and a shell that keeps its
// icons snapped to a grid; the reading itself is the same.
#include <windows.h>

#include "desktop/desktop_icon_locator.h"
#include "desktop/shell_helper_process.h"
#include "platform/win32/backend.h"

namespace guide::desktop::test {
namespace {

using platform::Rect;

Rect fromRect(const RECT& rect) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}

// UTF-8 text of the sources in the ANSI code page.
std::string ansi(const char* utf8) {
    wchar_t wide[256] = {};
    ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    char text[512] = {};
    ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    return text;
}

class LocatorAgainstShell : public ::testing::Test {
  protected:
    // The icon as the locator finds it, or all zero.
    Rect locate(const std::string& caption) {
        Rect rect{-1, -1, -1, -1};
        const bool found = locator.locateIcon(caption, rect);
        EXPECT_EQ(found, rect != Rect{}) << caption;
        return rect;
    }

    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    platform::IShell* shell = &platform->shell();
    TLocatorState state;
    TDesktopIconLocator locator{*shell, state};
};

TEST_F(LocatorAgainstShell, ReadsEveryIconAsTheListViewReportsIt) {
    ShellHelperProcess helper({"Recycle Bin", "Computer", "Network", "Read me.txt"});
    ASSERT_TRUE(helper.running());
    EXPECT_EQ(locator.findDesktopListView(), helper.listView());
    // A 32-bit program here runs on a 64-bit system; a 64-bit one is not WOW64 and reads its
    // shell with the 64-bit record all the same.
    EXPECT_EQ(locator.isWow64Native64(), sizeof(void*) == 4);
    EXPECT_EQ(shell->is64BitProcess(), sizeof(void*) == 8);
    ASSERT_EQ(helper.count(), 4);
    for (int index = 0; index < 4; ++index) {
        const std::string caption = helper.caption(index);
        EXPECT_EQ(locate(caption), fromRect(helper.bounds(index))) << caption;
    }
    EXPECT_EQ(locate("computer"), Rect{});
    EXPECT_EQ(locate("Computer "), Rect{});
}

TEST_F(LocatorAgainstShell, FindsTheViewBehindAWorkerWindow) {
    ShellHelperProcess helper({"--workerw", "Recycle Bin", "Computer"});
    ASSERT_TRUE(helper.running());
    EXPECT_EQ(locator.findDesktopListView(), helper.listView());
    EXPECT_EQ(locate("Computer"), fromRect(helper.bounds(1)));
}

TEST_F(LocatorAgainstShell, FollowsMovedRenamedAddedAndRemovedIcons) {
    ShellHelperProcess helper({"Recycle Bin", "Computer", "Network"});
    ASSERT_TRUE(helper.running());
    const Rect before = locate("Computer");
    ASSERT_EQ(before, fromRect(helper.bounds(1)));

    const Rect moved = fromRect(helper.move(1, 400, 300));
    EXPECT_NE(moved, before);
    EXPECT_EQ(locate("Computer"), moved);

    helper.order("rename 1 My Computer");
    EXPECT_EQ(locate("Computer"), Rect{});
    EXPECT_EQ(locate("My Computer"), moved);

    const int added = std::stoi(helper.order("add Documents"));
    EXPECT_EQ(locate("Documents"), fromRect(helper.bounds(added)));
    helper.order("remove 0");
    EXPECT_EQ(locate("Recycle Bin"), Rect{});
    EXPECT_EQ(locate("Network"), fromRect(helper.bounds(1)));
}

TEST_F(LocatorAgainstShell, FindsTheNewViewAfterTheShellRestarts) {
    platform::WindowHandle old = platform::kNoWindow;
    {
        ShellHelperProcess first({"Recycle Bin"});
        ASSERT_TRUE(first.running());
        old = locator.findDesktopListView();
        EXPECT_EQ(old, first.listView());
    }
    EXPECT_FALSE(shell->isWindow(old));
    EXPECT_EQ(locator.findDesktopListView(), platform::kNoWindow);
    ShellHelperProcess second({"Computer", "Recycle Bin"});
    ASSERT_TRUE(second.running());
    EXPECT_EQ(locator.findDesktopListView(), second.listView());
    EXPECT_EQ(locate("Recycle Bin"), fromRect(second.bounds(1)));
}

// A 32-bit shell on this 64-bit system, read by either build with the shell's own record.
TEST_F(LocatorAgainstShell, ReadsAThirtyTwoBitShell) {
    ShellHelperProcess helper({"Recycle Bin", "Computer", "Network"},
                              ShellHelperOptions{.thirtyTwoBit = true});
    ASSERT_TRUE(helper.running());
    EXPECT_EQ(locator.findDesktopListView(), helper.listView());
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(locate(helper.caption(index)), fromRect(helper.bounds(index))) << index;
    }
}

// The icon's rectangle is on the screen: the list view's client origin is added, wherever the
// view's client area starts.
TEST_F(LocatorAgainstShell, GivesTheIconWhereItIsOnScreen) {
    ShellHelperProcess helper({"Recycle Bin", "Computer"});
    ASSERT_TRUE(helper.running());
    const HWND view = reinterpret_cast<HWND>(helper.listView());
    ASSERT_TRUE(::SetWindowPos(view, nullptr, 30, 50, 1200, 700, SWP_NOZORDER | SWP_NOACTIVATE));
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    ASSERT_EQ(origin.y, 50);
    const RECT client = helper.bounds(1);
    EXPECT_EQ(locate("Computer"), (Rect{client.left + origin.x, client.top + origin.y,
                                        client.right + origin.x, client.bottom + origin.y}));
}

// A stopped shell answers nothing: the lookup gives up within about one timeout instead of
// waiting for it, and finds the icon again once the shell runs.
TEST_F(LocatorAgainstShell, GivesUpOnAStoppedShellAndFindsTheIconWhenItRuns) {
    ShellHelperProcess helper({"Recycle Bin", "Computer"});
    ASSERT_TRUE(helper.running());
    const Rect before = locate("Computer");
    ASSERT_NE(before, Rect{});
    ASSERT_TRUE(helper.stop());
    const DWORD started = ::GetTickCount();
    EXPECT_EQ(locate("Computer"), Rect{});
    EXPECT_LT(::GetTickCount() - started, 2 * platform::kShellAnswerTimeoutMs + 500);
    ASSERT_TRUE(helper.resume());
    EXPECT_EQ(locate("Computer"), before);
}

TEST_F(LocatorAgainstShell, ReadsChineseCaptionsInTheAnsiCodePage) {
    ASSERT_EQ(::GetACP(), 936u) << "the test runs with LANG=zh_CN.UTF-8";
    const std::string recycleBin = ansi("回收站");
    const std::string computer = ansi("此电脑");
    ASSERT_EQ(recycleBin, "\xBB\xD8\xCA\xD5\xD5\xBE");
    ShellHelperProcess helper({recycleBin, computer});
    ASSERT_TRUE(helper.running());
    EXPECT_EQ(helper.caption(0), recycleBin);
    EXPECT_EQ(locate(recycleBin), fromRect(helper.bounds(0)));
    EXPECT_EQ(locate(computer), fromRect(helper.bounds(1)));
}

}  // namespace
}  // namespace guide::desktop::test
