// The simulated shell: window search as FindWindow does it, processes with remote memory, and a
// list view that reads the caller's record with its own width.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sim/shell.h"

namespace guide::platform::sim {
namespace {

class SimShellPrimitives : public ::testing::Test {
  protected:
    SimDesktop desktop;
    SimShell shell{desktop};
    ProcessId process = shell.startProcess(true);
};

TEST_F(SimShellPrimitives, FindWindowMatchesAsTheSystemDoes) {
    const WindowHandle untitled = shell.createWindow(process, "WorkerW", "");
    const WindowHandle titled = shell.createWindow(process, "WorkerW", "Wallpaper");
    const WindowHandle child = shell.createWindow(process, "Button", "OK", titled);
    // Front first: the titled worker was made last.
    EXPECT_EQ(shell.findWindow("workerw", std::nullopt), titled);
    EXPECT_EQ(shell.findWindow("WorkerW", ""), untitled);
    EXPECT_EQ(shell.findWindow("WorkerW", "WALLPAPER"), titled);
    EXPECT_EQ(shell.findWindow("Button", std::nullopt), kNoWindow);
    EXPECT_EQ(shell.findWindowEx(kNoWindow, kNoWindow, "WorkerW", std::nullopt), titled);
    EXPECT_EQ(shell.findWindowEx(kNoWindow, titled, "WorkerW", std::nullopt), untitled);
    EXPECT_EQ(shell.findWindowEx(kNoWindow, untitled, "WorkerW", std::nullopt), kNoWindow);
    EXPECT_EQ(shell.findWindowEx(titled, kNoWindow, "button", "ok"), child);
    EXPECT_EQ(shell.findWindowEx(untitled, kNoWindow, "Button", std::nullopt), kNoWindow);
}

TEST_F(SimShellPrimitives, TheTreeClassesAndProcesses) {
    const WindowHandle top = shell.createWindow(process, "Progman", "Program Manager");
    // Children stand in z-order as they were made, the first in front.
    const WindowHandle front = shell.createWindow(process, std::string(300, 'c'), "", top);
    const WindowHandle back = shell.createWindow(process, "A", "", top);
    EXPECT_EQ(shell.relatedWindow(top, WindowRelation::FirstChild), front);
    EXPECT_EQ(shell.relatedWindow(front, WindowRelation::Next), back);
    EXPECT_EQ(shell.relatedWindow(back, WindowRelation::Next), kNoWindow);
    EXPECT_EQ(shell.relatedWindow(back, WindowRelation::FirstChild), kNoWindow);
    EXPECT_EQ(shell.className(front), std::string(255, 'c'));
    EXPECT_EQ(shell.className(0x12345), "");
    EXPECT_EQ(shell.windowProcessId(top), process);
    EXPECT_EQ(shell.windowProcessId(desktop.createWindow("Ours")), kOwnProcessId);
    EXPECT_EQ(shell.windowProcessId(0x12345), 0u);

    shell.setEnabled(top, false);
    EXPECT_FALSE(shell.isWindowEnabled(top));
    EXPECT_TRUE(shell.isWindow(top));
    shell.endProcess(process);
    EXPECT_FALSE(shell.isWindow(top));
    EXPECT_FALSE(shell.isWindow(front));
    EXPECT_EQ(shell.openProcess(process), nullptr);
}

TEST_F(SimShellPrimitives, RemoteMemoryIsZeroFilledAndBoundedByItsBlock) {
    auto remote = shell.openProcess(process);
    ASSERT_NE(remote, nullptr);
    {
        RemoteBlock block(*remote, 100);
        ASSERT_TRUE(block);
        std::vector<std::uint8_t> bytes(100, 0xEE);
        ASSERT_TRUE(remote->read(block.address(), bytes));
        EXPECT_EQ(bytes, std::vector<std::uint8_t>(100, 0));
        const std::uint8_t written[4] = {1, 2, 3, 4};
        EXPECT_TRUE(remote->write(block.address() + 96, written));
        EXPECT_FALSE(remote->write(block.address() + 97, written));
        EXPECT_FALSE(remote->read(block.address() - 1, std::span(bytes).first(4)));
        EXPECT_EQ(shell.liveBlocks(), 1u);
    }
    EXPECT_EQ(shell.liveBlocks(), 0u);
    EXPECT_EQ(shell.openHandles(), 1);
    remote.reset();
    EXPECT_EQ(shell.openHandles(), 0);

    shell.process(process)->refusesOpen = true;
    EXPECT_EQ(shell.openProcess(process), nullptr);
}

// A list view of either width reads pszText and cchTextMax where its own record has them.
TEST_F(SimShellPrimitives, AListViewReadsTheRecordOfItsOwnWidth) {
    for (bool wide : {false, true}) {
        const ProcessId owner = shell.startProcess(wide);
        const WindowHandle view = shell.createListView(owner, kNoWindow);
        shell.items(view) = {{"Computer", Rect{1, 2, 3, 4}}};
        auto remote = shell.openProcess(owner);
        RemoteBlock record(*remote, 64);
        RemoteBlock text(*remote, 16);
        std::uint8_t fields[44] = {};
        const std::uint64_t address = text.address();
        const std::int32_t capacity = 5;
        std::memcpy(fields + (wide ? 24 : 20), &address, wide ? 8 : 4);
        std::memcpy(fields + (wide ? 32 : 24), &capacity, 4);
        ASSERT_TRUE(remote->write(record.address(), fields));
        EXPECT_EQ(shell.sendMessage(view, 0x1004, 0, 0), 1);
        EXPECT_EQ(shell.sendMessage(view, 0x102D, 0, record.address()), 4) << wide;
        std::uint8_t got[5] = {};
        ASSERT_TRUE(remote->read(text.address(), got));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(got)), "Comp");
        EXPECT_EQ(shell.sendMessage(view, 0x102D, 1, record.address()), 0);

        RemoteBlock rect(*remote, 16);
        EXPECT_EQ(shell.sendMessage(view, 0x100E, 0, rect.address()), 1);
        std::int32_t bounds[4] = {};
        ASSERT_TRUE(remote->read(
            rect.address(), std::span(reinterpret_cast<std::uint8_t*>(bounds), sizeof bounds)));
        EXPECT_EQ((Rect{bounds[0], bounds[1], bounds[2], bounds[3]}), (Rect{1, 2, 3, 4}));
        // Only the whole item's bounds are simulated: another code is refused.
        EXPECT_EQ(shell.sendMessage(view, 0x100E, 0, rect.address()), 0);
    }
}

TEST_F(SimShellPrimitives, TheWow64ProbeFollowsTheSystem) {
    EXPECT_EQ(shell.isWow64Process(), true);
    EXPECT_EQ(shell.nativeProcessorArchitecture(), kArchitectureAmd64);
    shell.system.process64 = true;
    EXPECT_EQ(shell.isWow64Process(), false);
    EXPECT_TRUE(shell.is64BitProcess());
    shell.system = SimSystemKind{};
    shell.system.nativeArchitecture = kArchitectureX86;
    EXPECT_EQ(shell.isWow64Process(), false);
    shell.system.hasIsWow64Process = false;
    shell.system.hasGetNativeSystemInfo = false;
    EXPECT_EQ(shell.isWow64Process(), std::nullopt);
    EXPECT_EQ(shell.nativeProcessorArchitecture(), std::nullopt);
}

// A shell process tells its own width; a hung one answers no message and holds the caller for
// the timeout; a window's client area starts at its rectangle's corner.
TEST_F(SimShellPrimitives, ShellProcessesTellTheirWidthHangAndHaveClientOrigins) {
    const ProcessId narrow = shell.startProcess(false);
    const WindowHandle view = shell.createListView(process, kNoWindow);
    for (const auto& [id, wow64] : {std::pair{process, false}, std::pair{narrow, true}}) {
        const std::unique_ptr<IRemoteProcess> opened = shell.openProcess(id);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->isWow64(), wow64);
    }
    EXPECT_EQ(shell.sendMessage(view, 0x1004, 0, 0), 0);
    shell.process(process)->hung = true;
    const std::uint64_t before = desktop.now();
    EXPECT_EQ(shell.sendMessage(view, 0x1004, 0, 0), std::nullopt);
    EXPECT_EQ(desktop.now() - before, kShellAnswerTimeoutMs);

    desktop.window(view)->rect = Rect{-1280, -40, 1920, 1080};
    EXPECT_EQ(shell.clientOrigin(view), (Point{-1280, -40}));
    shell.endProcess(process);
    EXPECT_EQ(shell.clientOrigin(view), std::nullopt);
}

}  // namespace
}  // namespace guide::platform::sim
