// The simulated shell: processes of their own beside this program, whose windows live in the
// simulated desktop's tree and whose list views keep their items behind simulated remote memory.
// A list view reads the item record the caller wrote into its process with the layout of its own
// width (32 or 64 bits) and writes text and rectangles back there, so a wrong layout reads garbage
// as it would on Windows.
//
// Implemented: FindWindow/FindWindowEx (class and title regardless of letter case; no title = any,
// "" = untitled only), GetWindow (first child, next below), class names (255 bytes at most),
// enabled state, process ids, OpenProcess (refusable), zero-filled blocks committed by whole
// pages at 64 KB steps (above 4 GB when a 64-bit program opens a 64-bit process), reads and
// writes inside the pages of one block, LVM_GETITEMCOUNT, LVM_GETITEMTEXTA and LVM_GETITEMRECT
// (bounds only, client coordinates), no answer from a window that is not there, a hung process
// (its windows answer no message; the call returns nothing after the timeout's worth of virtual
// time), client origins (a window's client area is its whole rectangle), the WOW64 probe of a
// configurable system, of this program and of every shell process, and a record of every call.
// Not simulated: other list-view messages, rights beyond "open or refuse".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "platform/sim/desktop.h"

namespace guide::platform::sim {

constexpr ProcessId kOwnProcessId = 0x1F0;
constexpr std::uint16_t kArchitectureX86 = 0;
constexpr std::uint16_t kArchitectureIa64 = 6;
constexpr std::uint16_t kArchitectureAmd64 = 9;
constexpr std::uint16_t kArchitectureArm64 = 12;

struct SimListItem {
    std::string caption;  // in the ANSI code page, as LVM_GETITEMTEXTA gives it
    Rect bounds;          // LVIR_BOUNDS in the list view's client coordinates
    friend bool operator==(const SimListItem&, const SimListItem&) = default;
};

// One write into a shell process, as it arrived.
struct SimRemoteWrite {
    RemoteAddress address = 0;
    std::vector<std::uint8_t> bytes;
};

struct SimShellProcess {
    ProcessId id = 0;
    bool is64Bit = true;
    bool refusesOpen = false;
    // Stopped or stuck: its windows answer no message.
    bool hung = false;
    // Allocations that still succeed; negative means no limit.
    int allocationsLeft = -1;
    std::map<RemoteAddress, std::vector<std::uint8_t>> blocks;
    std::vector<std::size_t> allocationSizes;  // every block ever allocated, in order
    std::vector<SimRemoteWrite> writes;        // every write from outside, in order
    std::map<WindowHandle, std::vector<SimListItem>> listViews;
    RemoteAddress nextBlock = 0;  // 0 until the first block
    int openHandles = 0;
};

// The machine the program runs on, as the WOW64 probe sees it.
struct SimSystemKind {
    bool process64 = false;                                 // this program's own width
    std::uint16_t nativeArchitecture = kArchitectureAmd64;  // GetNativeSystemInfo
    bool hasIsWow64Process = true;
    bool hasGetNativeSystemInfo = true;
};

class SimShell : public IShell {
  public:
    explicit SimShell(SimDesktop& desktop) : desktop_(desktop) {}

    WindowHandle findWindow(std::string_view className,
                            std::optional<std::string_view> title) const override;
    WindowHandle findWindowEx(WindowHandle parent, WindowHandle after, std::string_view className,
                              std::optional<std::string_view> title) const override;
    WindowHandle relatedWindow(WindowHandle window, WindowRelation relation) const override;
    std::string className(WindowHandle window) const override;
    bool isWindow(WindowHandle window) const override;
    bool isWindowEnabled(WindowHandle window) const override;
    ProcessId windowProcessId(WindowHandle window) const override;
    std::unique_ptr<IRemoteProcess> openProcess(ProcessId process) override;
    std::optional<std::intptr_t> sendMessage(WindowHandle window, std::uint32_t msg,
                                             std::uintptr_t wParam, RemoteAddress lParam) override;
    std::optional<Point> clientOrigin(WindowHandle window) const override;
    std::optional<bool> isWow64Process() override;
    std::optional<std::uint16_t> nativeProcessorArchitecture() override;
    bool is64BitProcess() const override { return system.process64; }

    SimSystemKind system;

    // Test set-up. A top-level window is made in front of the others, a child behind its
    // siblings, as the system places them.
    ProcessId startProcess(bool is64Bit);
    // The process ends: its windows go, its handles and blocks become useless.
    void endProcess(ProcessId process);
    WindowHandle createWindow(ProcessId process, const std::string& className,
                              const std::string& title, WindowHandle parent = kNoWindow);
    WindowHandle createListView(ProcessId process, WindowHandle parent,
                                const std::string& title = "FolderView");
    void setEnabled(WindowHandle window, bool enabled);
    SimShellProcess* process(ProcessId process);
    // The items of a list view, to read and change as the user or the shell would.
    std::vector<SimListItem>& items(WindowHandle listView);

    // Handles and blocks alive in every shell process together.
    int openHandles() const;
    std::size_t liveBlocks() const;

    // Used by the process handles this shell gives out.
    std::optional<bool> isWow64In(ProcessId process);
    RemoteAddress allocateIn(ProcessId process, std::size_t size);
    void releaseIn(ProcessId process, RemoteAddress block);
    bool writeIn(ProcessId process, RemoteAddress at, std::span<const std::uint8_t> bytes);
    bool readIn(ProcessId process, RemoteAddress at, std::span<std::uint8_t> bytes);
    void closeHandle(ProcessId process);

  private:
    SimShellProcess* owningProcess(WindowHandle window);
    std::intptr_t itemText(SimShellProcess& owner, const std::vector<SimListItem>& items,
                           std::uintptr_t index, RemoteAddress record);
    std::intptr_t itemRect(SimShellProcess& owner, const std::vector<SimListItem>& items,
                           std::uintptr_t index, RemoteAddress rect);
    // The list view's own writes into its process.
    bool store(SimShellProcess& owner, RemoteAddress at, std::span<const std::uint8_t> bytes);
    std::vector<std::uint8_t>* blockAt(SimShellProcess& owner, RemoteAddress at, std::size_t size,
                                       std::size_t& offset);

    SimDesktop& desktop_;
    ProcessId nextProcess_ = 0x400;
    std::map<ProcessId, SimShellProcess> processes_;
    std::map<WindowHandle, ProcessId> windowProcess_;
    std::set<WindowHandle> disabled_;
};

// The window layouts of the shell: what the locator's searches have to find.
struct SimShellDesktop {
    ProcessId process = 0;
    WindowHandle progman = kNoWindow;
    WindowHandle workerW = kNoWindow;
    WindowHandle defView = kNoWindow;
    WindowHandle listView = kNoWindow;
};

// "Progman" / "Program Manager" > "SHELLDLL_DefView" > "SysListView32" "FolderView".
SimShellDesktop makeProgmanDesktop(SimShell& shell, bool is64Bit = true);
// An untitled "WorkerW" holding the view, in front of a "Progman" without children.
SimShellDesktop makeWorkerWDesktop(SimShell& shell, bool is64Bit = true);
// A "Progman" desktop whose list view shows these icons, in this order.
SimShellDesktop makeDesktopWithIcons(SimShell& shell, std::vector<SimListItem> icons,
                                     bool is64Bit = true);

}  // namespace guide::platform::sim
