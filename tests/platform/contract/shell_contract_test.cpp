// The shell primitives: window search as FindWindow does it, the window tree, class names and
// processes, memory inside another process, and the desktop's list view read in its own process
// with the record of its width.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/contract/shell_backends.h"

namespace guide::platform::contract {
namespace {

// Classes no other test makes, so that top-level searches find only the case's windows.
constexpr const char* kWorker = "GuideShellContractWorker";
constexpr const char* kChild = "GuideShellContractChild";

// The list-view messages the locator sends, and LVIR_BOUNDS.
constexpr std::uint32_t kGetItemCount = 0x1004;
constexpr std::uint32_t kGetItemRect = 0x100E;
constexpr std::uint32_t kGetItemTextA = 0x102D;
constexpr std::int32_t kBounds = 0;

template <class Backend>
class ShellContract : public ::testing::Test {
  protected:
    // Reads the count, the second caption and both items' bounds. (A caption longer than the room
    // given is cut and ended by a NUL on Windows, and as the simulation does; Wine's list view
    // fills the room without the NUL.)
    void readItems(IShell& shell, WindowHandle listView, ProcessId owner, bool is64Bit) {
        const std::unique_ptr<IRemoteProcess> remote = shell.openProcess(owner);
        ASSERT_NE(remote, nullptr);
        EXPECT_EQ(remote->isWow64(), !is64Bit);
        EXPECT_EQ(shell.sendMessage(listView, kGetItemCount, 0, 0), 2);

        // pszText and cchTextMax of LVITEMA where a process of that width has them.
        RemoteBlock record(*remote, 88);
        RemoteBlock text(*remote, 64);
        std::uint8_t fields[88] = {};
        const std::uint64_t address = text.address();
        const std::int32_t capacity = 64;
        std::memcpy(fields + (is64Bit ? 24 : 20), &address, is64Bit ? 8 : 4);
        std::memcpy(fields + (is64Bit ? 32 : 24), &capacity, 4);
        ASSERT_TRUE(remote->write(record.address(), fields));
        EXPECT_EQ(shell.sendMessage(listView, kGetItemTextA, 1, record.address()), 8);
        char got[64] = {};
        ASSERT_TRUE(remote->read(text.address(), bytesOf(got)));
        EXPECT_STREQ(got, "Computer");
        EXPECT_EQ(shell.sendMessage(listView, kGetItemTextA, 2, record.address()), 0) << "no item";

        RemoteBlock rect(*remote, 16);
        for (int index = 0; index < 2; ++index) {
            std::int32_t bounds[4] = {kBounds, 0, 0, 0};
            ASSERT_TRUE(remote->write(rect.address(), bytesOf(bounds)));
            EXPECT_EQ(
                shell.sendMessage(listView, kGetItemRect, std::uintptr_t(index), rect.address()),
                1);
            ASSERT_TRUE(remote->read(rect.address(), bytesOf(bounds)));
            EXPECT_EQ((Rect{bounds[0], bounds[1], bounds[2], bounds[3]}),
                      this->backend.iconBounds(index))
                << index;
        }
    }
    template <class T, std::size_t N>
    static std::span<std::uint8_t> bytesOf(T (&values)[N]) {
        return std::span(reinterpret_cast<std::uint8_t*>(values), sizeof values);
    }

    Backend backend;
    IShell& shell = backend.shell();
};
TYPED_TEST_SUITE(ShellContract, ShellBackends, BackendName);

TYPED_TEST(ShellContract, FindWindowMatchesClassAndTitleAsTheSystemDoes) {
    IShell& shell = this->shell;
    const WindowHandle untitled = this->backend.addWindow(kWorker, "");
    const WindowHandle titled = this->backend.addWindow(kWorker, "Wallpaper");
    const WindowHandle ok = this->backend.addWindow(kChild, "OK", titled);
    const WindowHandle folder = this->backend.addWindow(kChild, "FolderView", titled);
    // Front first: the titled worker was made last. No title is any title, "" only none.
    EXPECT_EQ(shell.findWindow("guideshellcontractworker", std::nullopt), titled);
    EXPECT_EQ(shell.findWindow(kWorker, ""), untitled);
    EXPECT_EQ(shell.findWindow(kWorker, "WALLPAPER"), titled);
    EXPECT_EQ(shell.findWindow(kWorker, "no such title"), kNoWindow);
    EXPECT_EQ(shell.findWindow(kChild, std::nullopt), kNoWindow) << "children are no top level";
    EXPECT_EQ(shell.findWindowEx(kNoWindow, kNoWindow, kWorker, std::nullopt), titled);
    EXPECT_EQ(shell.findWindowEx(kNoWindow, titled, kWorker, std::nullopt), untitled);
    EXPECT_EQ(shell.findWindowEx(kNoWindow, untitled, kWorker, std::nullopt), kNoWindow);
    // Children in z-order: the first made is the first child.
    EXPECT_EQ(shell.findWindowEx(titled, kNoWindow, "guideshellcontractchild", "ok"), ok);
    EXPECT_EQ(shell.findWindowEx(titled, kNoWindow, kChild, std::nullopt), ok);
    EXPECT_EQ(shell.findWindowEx(titled, ok, kChild, std::nullopt), folder);
    EXPECT_EQ(shell.findWindowEx(titled, kNoWindow, kChild, "folderview"), folder);
    EXPECT_EQ(shell.findWindowEx(titled, ok, kChild, ""), kNoWindow);
    EXPECT_EQ(shell.findWindowEx(untitled, kNoWindow, kChild, std::nullopt), kNoWindow);
}

TYPED_TEST(ShellContract, TheTreeClassesAndProcessesOfWindows) {
    IShell& shell = this->shell;
    const WindowHandle top = this->backend.addWindow(kWorker, "Program Manager");
    const WindowHandle front = this->backend.addWindow(kChild, "", top);
    const WindowHandle back = this->backend.addWindow(kChild, "", top);
    EXPECT_EQ(shell.relatedWindow(top, WindowRelation::FirstChild), front);
    EXPECT_EQ(shell.relatedWindow(front, WindowRelation::Next), back);
    EXPECT_EQ(shell.relatedWindow(back, WindowRelation::Next), kNoWindow);
    EXPECT_EQ(shell.relatedWindow(back, WindowRelation::FirstChild), kNoWindow);
    EXPECT_EQ(shell.className(front), kChild);
    EXPECT_EQ(shell.className(kNoWindow), "");
    EXPECT_EQ(shell.windowProcessId(top), this->backend.windowsProcess());
    EXPECT_EQ(shell.windowProcessId(back), this->backend.windowsProcess());
    EXPECT_EQ(shell.windowProcessId(kNoWindow), 0u);
}

TYPED_TEST(ShellContract, ADisabledWindowIsStillAWindowUntilItGoes) {
    IShell& shell = this->shell;
    const WindowHandle window = this->backend.addWindow(kWorker, "");
    EXPECT_TRUE(shell.isWindowEnabled(window));
    this->backend.enable(window, false);
    EXPECT_FALSE(shell.isWindowEnabled(window));
    EXPECT_TRUE(shell.isWindow(window));
    this->backend.destroy(window);
    EXPECT_FALSE(shell.isWindow(window));
    EXPECT_FALSE(shell.isWindowEnabled(window));
    EXPECT_EQ(shell.className(window), "");
    EXPECT_EQ(shell.windowProcessId(window), 0u);
}

// A block is committed by whole pages of 4096 bytes: a write past the size asked for but inside
// its last page lands. (What lies beyond the page differs: Windows has nothing there, Wine may.)
TYPED_TEST(ShellContract, RemoteMemoryIsCommittedByPagesZeroedReadAndWritten) {
    const std::unique_ptr<IRemoteProcess> process =
        this->shell.openProcess(this->backend.windowsProcess());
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
    EXPECT_TRUE(process->write(block.address() + 4092, written));
    ASSERT_TRUE(process->read(block.address() + 4092, back));
    EXPECT_EQ(std::memcmp(back, written, 4), 0);
    EXPECT_EQ(this->shell.openProcess(0), nullptr);
}

// The desktop's list view, found as the locator finds it and read in the shell's own process
// with the item record of the shell's width: the captions cut to the room given, the items'
// bounds. A shell of 32 bits is WOW64 on the 64-bit system the tests run on.
TYPED_TEST(ShellContract, TheDesktopsListViewIsFoundAndReadInItsProcess) {
    IShell& shell = this->shell;
    for (const bool is64Bit : {true, false}) {
        SCOPED_TRACE(is64Bit ? "64-bit shell" : "32-bit shell");
        const WindowHandle listView =
            this->backend.startDesktop({"Recycle Bin", "Computer"}, is64Bit);
        ASSERT_NE(listView, kNoWindow);
        const WindowHandle progman = shell.findWindow("Progman", "Program Manager");
        const WindowHandle defView = shell.findWindowEx(progman, kNoWindow, "SHELLDLL_DefView", "");
        EXPECT_EQ(shell.findWindowEx(defView, kNoWindow, "SysListView32", "FolderView"), listView);
        EXPECT_EQ(shell.relatedWindow(defView, WindowRelation::FirstChild), listView);
        EXPECT_EQ(shell.className(listView), "SysListView32");
        EXPECT_TRUE(shell.isWindowEnabled(listView));
        EXPECT_EQ(shell.clientOrigin(listView), this->backend.listViewOrigin());
        const ProcessId owner = shell.windowProcessId(listView);
        ASSERT_NE(owner, 0u);
        EXPECT_EQ(shell.windowProcessId(progman), owner);
        EXPECT_NE(owner, this->backend.windowsProcess()) << "the shell runs apart";
        this->readItems(shell, listView, owner, is64Bit);
        this->backend.endDesktop();
        EXPECT_FALSE(shell.isWindow(listView));
        EXPECT_EQ(shell.sendMessage(listView, kGetItemCount, 0, 0), std::nullopt);
        EXPECT_EQ(shell.clientOrigin(listView), std::nullopt);
    }
}

// The tests run on a 64-bit system: a 32-bit build is WOW64, a 64-bit one is not.
TYPED_TEST(ShellContract, TheWow64ProbeKnowsTheBuild) {
    EXPECT_EQ(this->shell.isWow64Process(), sizeof(void*) == 4);
    EXPECT_EQ(this->shell.nativeProcessorArchitecture(), 9) << "AMD64";
    EXPECT_EQ(this->shell.is64BitProcess(), sizeof(void*) == 8);
    const std::unique_ptr<IRemoteProcess> own =
        this->shell.openProcess(this->backend.windowsProcess());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->isWow64(), sizeof(void*) == 4);
}

}  // namespace
}  // namespace guide::platform::contract
