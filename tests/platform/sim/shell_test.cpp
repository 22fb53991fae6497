// What the simulated shell adds to the contract (tests/platform/contract/): its limits, its
// accounting of blocks and handles, refusals, hung processes and the machines it plays.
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

// Class names are cut as GetClassNameA's buffer of 256 bytes cuts them; our own windows are of
// this program's process; a process that ends takes its windows along.
TEST_F(SimShellPrimitives, ClassNamesOwnWindowsAndTheEndOfAProcess) {
    const WindowHandle top = shell.createWindow(process, "Progman", "Program Manager");
    const WindowHandle child = shell.createWindow(process, std::string(300, 'c'), "", top);
    EXPECT_EQ(shell.className(child), std::string(255, 'c'));
    EXPECT_EQ(shell.className(0x12345), "");
    EXPECT_EQ(shell.windowProcessId(desktop.createWindow("Ours")), kOwnProcessId);
    EXPECT_EQ(shell.windowProcessId(0x12345), 0u);
    shell.endProcess(process);
    EXPECT_FALSE(shell.isWindow(top));
    EXPECT_FALSE(shell.isWindow(child));
    EXPECT_EQ(shell.openProcess(process), nullptr);
}

TEST_F(SimShellPrimitives, RemoteBlocksAndHandlesAreCountedAndAProcessMayRefuse) {
    auto remote = shell.openProcess(process);
    ASSERT_NE(remote, nullptr);
    {
        RemoteBlock block(*remote, 100);
        ASSERT_TRUE(block);
        // Nothing lies outside the block's pages, as on Windows.
        std::uint8_t bytes[4] = {};
        EXPECT_FALSE(remote->read(block.address() - 1, bytes));
        EXPECT_FALSE(remote->write(block.address() + 4094, bytes));
        EXPECT_EQ(shell.liveBlocks(), 1u);
    }
    EXPECT_EQ(shell.liveBlocks(), 0u);
    EXPECT_EQ(shell.openHandles(), 1);
    remote.reset();
    EXPECT_EQ(shell.openHandles(), 0);

    shell.process(process)->refusesOpen = true;
    EXPECT_EQ(shell.openProcess(process), nullptr);
}

// Only the whole item's bounds are simulated: a rectangle of another part is refused. A caption
// is cut to the room given and ended by a NUL, as Windows documents it.
TEST_F(SimShellPrimitives, AListViewGivesWholeItemsBoundsAndCutsCaptionsToTheirRoom) {
    const WindowHandle view = shell.createListView(process, kNoWindow);
    shell.items(view) = {{"Computer", Rect{1, 2, 3, 4}}};
    auto remote = shell.openProcess(process);
    RemoteBlock rect(*remote, 16);
    const std::uint8_t iconPart[4] = {1, 0, 0, 0};  // LVIR_ICON
    ASSERT_TRUE(remote->write(rect.address(), iconPart));
    EXPECT_EQ(shell.sendMessage(view, 0x100E, 0, rect.address()), 0);

    RemoteBlock record(*remote, 64);
    RemoteBlock text(*remote, 16);
    std::uint8_t fields[44] = {};
    const std::uint64_t address = text.address();
    const std::int32_t capacity = 5;
    std::memcpy(fields + 24, &address, 8);
    std::memcpy(fields + 32, &capacity, 4);
    ASSERT_TRUE(remote->write(record.address(), fields));
    EXPECT_EQ(shell.sendMessage(view, 0x102D, 0, record.address()), 4);
    std::uint8_t got[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ASSERT_TRUE(remote->read(text.address(), got));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got)), "Comp");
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

// A hung process answers no message and holds the caller for the timeout; a window's client
// area starts at its rectangle's corner, left of and above the primary screen too.
TEST_F(SimShellPrimitives, AHungShellHoldsTheCallerForTheTimeoutAndOriginsMayBeNegative) {
    const WindowHandle view = shell.createListView(process, kNoWindow);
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
