#include <cstring>

#include "desktop/icon_records.h"
#include "desktop/sim_shell_fixture.h"

namespace guide::desktop::test {
namespace {

using platform::RemoteAddress;
using platform::sim::kArchitectureAmd64;
using platform::sim::kArchitectureIa64;
using platform::sim::kArchitectureX86;
using platform::sim::makeProgmanDesktop;
using Bytes = std::vector<std::uint8_t>;

TEST(ItemRecords, ThirtyTwoBitLayoutByteForByte) {
    const auto record = itemRecord32(0x02A00028);
    const Bytes expected = {
        0,    0, 0,    0,     // mask
        0,    0, 0,    0,     // iItem
        0,    0, 0,    0,     // iSubItem
        0,    0, 0,    0,     // state
        0,    0, 0,    0,     // stateMask
        0x28, 0, 0xA0, 0x02,  // pszText
        0,    2, 0,    0,     // cchTextMax 512
        0,    0, 0,    0,     // iImage
        0,    0, 0,    0,     // lParam
        0,    0, 0,    0,     // iIndent
    };
    EXPECT_EQ(Bytes(record.begin(), record.end()), expected);
}

TEST(ItemRecords, SixtyFourBitLayoutByteForByte) {
    const auto record = itemRecord64(0x7FF6'1203'0000);
    const Bytes expected = {
        0, 0, 0,    0,    0,    0,    0, 0,  // mask, iItem
        0, 0, 0,    0,    0,    0,    0, 0,  // iSubItem, state
        0, 0, 0,    0,    0,    0,    0, 0,  // stateMask, alignment padding
        0, 0, 0x03, 0x12, 0xF6, 0x7F, 0, 0,  // pszText, all 64 bits
        0, 2, 0,    0,                       // cchTextMax 512
        0, 0, 0,    0,                       // iImage
        0, 0, 0,    0,                       // low half of lParam
    };
    EXPECT_EQ(Bytes(record.begin(), record.end()), expected);
}

TEST(ItemRecords, RectanglesAreReadLeftTopRightBottom) {
    const std::int32_t fields[4] = {-5, 17, 70, 300};
    std::array<std::uint8_t, kRectSize> bytes;
    std::memcpy(bytes.data(), fields, sizeof fields);
    EXPECT_EQ(rectFromBytes(bytes), (Rect{-5, 17, 70, 300}));
}

// The machine the program runs on, and the remote memory a lookup must use there.
struct SystemCase {
    const char* name;
    bool process64;
    std::uint16_t architecture;
    bool shell64;
    bool hasIsWow64Process;
    bool hasGetNativeSystemInfo;
    std::vector<std::size_t> blocks;
};

class RemoteLayouts : public SimShellTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(RemoteLayouts, TheShellReadsTheRecordTheLocatorWrites) {
    const SystemCase& system = GetParam();
    shell.system.process64 = system.process64;
    shell.system.nativeArchitecture = system.architecture;
    shell.system.hasIsWow64Process = system.hasIsWow64Process;
    shell.system.hasGetNativeSystemInfo = system.hasGetNativeSystemInfo;
    const auto desktopView = makeProgmanDesktop(shell, system.shell64);
    shell.items(desktopView.listView) = icons({"Recycle Bin", "Computer"});

    Rect rect;
    ASSERT_TRUE(locator.getDesktopIconRect(desktopView.listView, "Computer", rect));
    EXPECT_EQ(rect, iconBounds(1));

    const auto& process = *shell.process(desktopView.process);
    EXPECT_EQ(process.allocationSizes, system.blocks);
    // Nothing but the item record is written into the shell.
    ASSERT_EQ(process.writes.size(), 1u);
    const platform::sim::SimRemoteWrite& record = process.writes.front();
    const auto rectRead = desktop.calls.named("shell.read").back();
    if (system.blocks.size() == 1) {
        const auto expected = itemRecord32(static_cast<std::uint32_t>(record.address + 40));
        EXPECT_EQ(record.bytes, Bytes(expected.begin(), expected.end()));
        EXPECT_EQ(rectRead.args[1], static_cast<std::int64_t>(record.address + 555));
    } else {
        // The text buffer is the second block, whose address is whole in the record.
        RemoteAddress text = 0;
        ASSERT_EQ(record.bytes.size(), 44u);
        std::memcpy(&text, record.bytes.data() + 24, sizeof text);
        const auto expected = itemRecord64(text);
        EXPECT_EQ(record.bytes, Bytes(expected.begin(), expected.end()));
        EXPECT_EQ(text, record.address + 0x10000);
        EXPECT_EQ(rectRead.args[1], static_cast<std::int64_t>(record.address + 0x20000));
        EXPECT_EQ(text > 0xFFFF'FFFFu, system.process64);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, RemoteLayouts,
    ::testing::Values(
        SystemCase{"ThirtyTwoBitSystem", false, kArchitectureX86, false, true, true, {1064}},
        SystemCase{"Wow64OnAmd64", false, kArchitectureAmd64, true, true, true, {44, 512, 16}},
        SystemCase{"Wow64OnIa64", false, kArchitectureIa64, true, true, true, {44, 512, 16}},
        SystemCase{"NoIsWow64Process", false, kArchitectureAmd64, false, false, true, {1064}},
        SystemCase{"NoGetNativeSystemInfo", false, kArchitectureAmd64, false, true, false, {1064}},
        // A 64-bit program is on a 64-bit system: its own width decides, not the WOW64 probe.
        SystemCase{
            "SixtyFourBitProgram", true, kArchitectureAmd64, true, true, true, {44, 512, 16}},
        // A 32-bit shell on a 64-bit system reads the 32-bit record, whatever reads it.
        SystemCase{
            "ThirtyTwoBitShellUnderWow64", false, kArchitectureAmd64, false, true, true, {1064}},
        SystemCase{"ThirtyTwoBitShellOfASixtyFourBitProgram",
                   true,
                   kArchitectureAmd64,
                   false,
                   true,
                   true,
                   {1064}}),
    [](const auto& info) { return std::string(info.param.name); });

// The probe that a 64-bit program would pass as "not WOW64" must not choose the record there:
// a 32-bit record in a 64-bit shell is read as garbage and finds nothing.
TEST_F(SimShellTest, AThirtyTwoBitRecordInASixtyFourBitShellFindsNothing) {
    shell.system.process64 = true;
    const auto desktopView = makeProgmanDesktop(shell, true);
    shell.items(desktopView.listView) = icons({"Recycle Bin"});
    Rect rect{1, 2, 3, 4};
    EXPECT_FALSE(locator.isWow64Native64());
    EXPECT_FALSE(locator.readIconRect32(desktopView.listView, "Recycle Bin", rect));
    EXPECT_EQ(rect, Rect{});
    EXPECT_TRUE(locator.readIconRect64(desktopView.listView, "Recycle Bin", rect));
    EXPECT_EQ(rect, iconBounds(0));
}

// The shell's width is asked of the shell's own process on every lookup: a shell restarted with
// another width is read with its own record.
TEST_F(SimShellTest, TheShellsOwnWidthIsAskedOfItsProcess) {
    shell.system.process64 = true;
    const auto wide = makeProgmanDesktop(shell, true);
    shell.items(wide.listView) = icons({"Recycle Bin"});
    Rect rect;
    ASSERT_TRUE(locator.locateIcon("Recycle Bin", rect));
    shell.endProcess(wide.process);
    const auto narrow = makeProgmanDesktop(shell, false);
    shell.items(narrow.listView) = icons({"Computer", "Recycle Bin"});
    ASSERT_TRUE(locator.locateIcon("Recycle Bin", rect));
    EXPECT_EQ(rect, iconBounds(1));
    const auto asked = desktop.calls.named("shell.isWow64");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].args[0], narrow.process);
}

TEST_F(SimShellTest, TheWow64ProbeRunsOncePerProcessState) {
    shell.system.nativeArchitecture = kArchitectureAmd64;
    EXPECT_EQ(state.Wow64State, kWow64Unknown);
    EXPECT_TRUE(locator.isWow64Native64());
    EXPECT_EQ(state.Wow64State, 1);
    shell.system.nativeArchitecture = kArchitectureX86;
    EXPECT_TRUE(locator.isWow64Native64());
    TDesktopIconLocator another(shell, state);
    EXPECT_TRUE(another.isWow64Native64());
    EXPECT_EQ(desktop.calls.count("shell.isWow64Process"), 1u);
    EXPECT_EQ(desktop.calls.count("shell.nativeProcessorArchitecture"), 1u);

    TLocatorState fresh;
    TDesktopIconLocator onThirtyTwoBits(shell, fresh);
    EXPECT_FALSE(onThirtyTwoBits.isWow64Native64());
    EXPECT_EQ(fresh.Wow64State, 0);
    // Not WOW64: the system's architecture is not asked.
    EXPECT_EQ(desktop.calls.count("shell.nativeProcessorArchitecture"), 1u);
}

}  // namespace
}  // namespace guide::desktop::test
