// The shell primitives on the real API, over windows and memory of this process; reading another
// process's list view is the desktop locator's test against the shell helper.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win32/backend.h"
#include "platform/win32/test_window.h"

namespace guide::platform::win32 {
namespace {

using test::TestWindow;

// A class no other test uses, so that top-level searches find only our windows.
const char* shellTestClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GuideShellTestWindow";
        ::RegisterClassA(&wc);
        return "GuideShellTestWindow";
    }();
    return name;
}

class Win32ShellTest : public ::testing::Test {
  protected:
    std::unique_ptr<IPlatform> platform = createPlatform();
    IShell& shell = platform->shell();
};

TEST_F(Win32ShellTest, FindsWindowsByClassAndTitle) {
    TestWindow parent(WS_POPUP, 0, 0, 50, 50, nullptr, shellTestClass());
    const std::string title = "shell test " + std::to_string(::GetCurrentProcessId());
    ::SetWindowTextA(parent.get(), title.c_str());
    TestWindow untitled(WS_CHILD, 0, 0, 5, 5, parent.get(), shellTestClass());
    TestWindow named(WS_CHILD, 0, 0, 5, 5, parent.get(), shellTestClass());
    ::SetWindowTextA(named.get(), "FolderView");

    EXPECT_EQ(shell.findWindow("guideshelltestwindow", title), parent.handle());
    EXPECT_EQ(shell.findWindow(shellTestClass(), "no such title"), kNoWindow);
    // Children in z-order: the first made is the first child.
    EXPECT_EQ(shell.findWindowEx(parent.handle(), kNoWindow, shellTestClass(), std::nullopt),
              untitled.handle());
    EXPECT_EQ(
        shell.findWindowEx(parent.handle(), untitled.handle(), shellTestClass(), std::nullopt),
        named.handle());
    EXPECT_EQ(shell.findWindowEx(parent.handle(), kNoWindow, shellTestClass(), "folderview"),
              named.handle());
    EXPECT_EQ(shell.findWindowEx(parent.handle(), untitled.handle(), shellTestClass(), ""),
              kNoWindow);

    EXPECT_EQ(shell.relatedWindow(parent.handle(), WindowRelation::FirstChild), untitled.handle());
    EXPECT_EQ(shell.relatedWindow(untitled.handle(), WindowRelation::Next), named.handle());
    EXPECT_EQ(shell.relatedWindow(named.handle(), WindowRelation::Next), kNoWindow);
    EXPECT_EQ(shell.className(named.handle()), shellTestClass());
    EXPECT_EQ(shell.className(kNoWindow), "");
    EXPECT_EQ(shell.windowProcessId(named.handle()), ::GetCurrentProcessId());
}

TEST_F(Win32ShellTest, ADisabledWindowIsStillAWindow) {
    TestWindow window(WS_POPUP, 0, 0, 5, 5, nullptr, shellTestClass());
    EXPECT_TRUE(shell.isWindowEnabled(window.handle()));
    ::EnableWindow(window.get(), FALSE);
    EXPECT_FALSE(shell.isWindowEnabled(window.handle()));
    EXPECT_TRUE(shell.isWindow(window.handle()));
    const WindowHandle gone = window.handle();
    ::DestroyWindow(window.get());
    EXPECT_FALSE(shell.isWindow(gone));
    EXPECT_FALSE(shell.isWindowEnabled(gone));
}

TEST_F(Win32ShellTest, ProcessMemoryIsCommittedZeroedReadAndWritten) {
    const std::unique_ptr<IRemoteProcess> process = shell.openProcess(::GetCurrentProcessId());
    ASSERT_NE(process, nullptr);
    RemoteBlock block(*process, 1064);
    ASSERT_TRUE(block);
    std::uint8_t bytes[16];
    std::memset(bytes, 0xEE, sizeof bytes);
    ASSERT_TRUE(process->read(block.address() + 555, bytes));
    EXPECT_EQ(std::count(std::begin(bytes), std::end(bytes), 0), 16);
    const std::uint8_t written[4] = {1, 2, 3, 4};
    ASSERT_TRUE(process->write(block.address() + 1060, written));
    std::uint8_t back[4] = {};
    ASSERT_TRUE(process->read(block.address() + 1060, back));
    EXPECT_EQ(std::memcmp(back, written, 4), 0);
    EXPECT_EQ(shell.openProcess(0), nullptr);
}

TEST_F(Win32ShellTest, MessagesAreAnsweredOrGiveNothingAndClientOriginsAreOnScreen) {
    TestWindow window(WS_POPUP | WS_CAPTION, 100, 80, 200, 150, nullptr, shellTestClass());
    ::SetWindowTextA(window.get(), "answer");
    char text[16] = {};
    EXPECT_EQ(shell.sendMessage(window.handle(), WM_GETTEXT, sizeof text,
                                reinterpret_cast<std::uintptr_t>(text)),
              6);
    EXPECT_STREQ(text, "answer");
    POINT origin{0, 0};
    ::ClientToScreen(window.get(), &origin);
    EXPECT_EQ(shell.clientOrigin(window.handle()), (Point{origin.x, origin.y}));
    // Below the caption: the client area starts inside the window's rectangle.
    EXPECT_GT(origin.y, 80);
    const WindowHandle gone = window.handle();
    ::DestroyWindow(window.get());
    EXPECT_EQ(shell.sendMessage(gone, WM_GETTEXT, 0, 0), std::nullopt);
    EXPECT_EQ(shell.clientOrigin(gone), std::nullopt);
}

TEST_F(Win32ShellTest, AProcessTellsItsWidth) {
    const std::unique_ptr<IRemoteProcess> process = shell.openProcess(::GetCurrentProcessId());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->isWow64(), sizeof(void*) == 4);
}

// Wine runs here on a 64-bit system: a 32-bit build is WOW64, a 64-bit one is not.
TEST_F(Win32ShellTest, TheWow64ProbeKnowsTheBuild) {
    EXPECT_EQ(shell.isWow64Process(), sizeof(void*) == 4);
    EXPECT_EQ(shell.nativeProcessorArchitecture(), PROCESSOR_ARCHITECTURE_AMD64);
    EXPECT_EQ(shell.is64BitProcess(), sizeof(void*) == 8);
}

}  // namespace
}  // namespace guide::platform::win32
