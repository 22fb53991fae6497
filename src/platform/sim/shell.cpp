#include <algorithm>
#include <cstring>

#include "platform/sim/shell.h"
#include "text/ignore_case.h"

namespace guide::platform::sim {

using text::equalsIgnoreCase;

namespace {

constexpr std::uint32_t kGetItemCount = 0x1004;
constexpr std::uint32_t kGetItemRect = 0x100E;
constexpr std::uint32_t kGetItemTextA = 0x102D;
constexpr std::int32_t kBoundsCode = 0;
constexpr std::size_t kClassNameLimit = 255;
constexpr RemoteAddress kAllocationGranularity = 0x10000;
// A block is committed by whole pages, as VirtualAllocEx commits it.
constexpr std::size_t kPageSize = 0x1000;
// Where a process's blocks begin: a program of 32 bits only ever sees addresses below 4 GB.
constexpr RemoteAddress kLowBlocks = 0x02A0'0000;
constexpr RemoteAddress kHighBlocks = 0x7FF6'1200'0000;

std::string searchText(std::string_view className, std::optional<std::string_view> title) {
    return std::string(className) + "|" + (title ? std::string(*title) : std::string("(any)"));
}

bool matches(const SimWindow& window, std::string_view className,
             std::optional<std::string_view> title) {
    return equalsIgnoreCase(window.className, className) &&
           (!title || equalsIgnoreCase(window.title, *title));
}

template <typename T>
T load(const std::uint8_t* bytes) {
    T value{};
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

class SimRemoteProcess final : public IRemoteProcess {
  public:
    SimRemoteProcess(SimShell& shell, ProcessId id) : shell_(shell), id_(id) {}
    ~SimRemoteProcess() override { shell_.closeHandle(id_); }
    RemoteAddress allocate(std::size_t size) override { return shell_.allocateIn(id_, size); }
    void release(RemoteAddress block) override { shell_.releaseIn(id_, block); }
    bool write(RemoteAddress at, std::span<const std::uint8_t> bytes) override {
        return shell_.writeIn(id_, at, bytes);
    }
    bool read(RemoteAddress at, std::span<std::uint8_t> bytes) override {
        return shell_.readIn(id_, at, bytes);
    }
    std::optional<bool> isWow64() override { return shell_.isWow64In(id_); }

  private:
    SimShell& shell_;
    ProcessId id_;
};

}  // namespace

WindowHandle SimShell::findWindow(std::string_view className,
                                  std::optional<std::string_view> title) const {
    desktop_.calls.record("shell.findWindow", {}, searchText(className, title));
    for (WindowHandle handle : desktop_.zOrder()) {
        if (matches(*desktop_.window(handle), className, title)) {
            return handle;
        }
    }
    return kNoWindow;
}

WindowHandle SimShell::findWindowEx(WindowHandle parent, WindowHandle after,
                                    std::string_view className,
                                    std::optional<std::string_view> title) const {
    desktop_.calls.record("shell.findWindowEx", {n(parent), n(after)},
                          searchText(className, title));
    const std::vector<WindowHandle>* siblings = &desktop_.zOrder();
    if (parent != kNoWindow) {
        const SimWindow* parentWindow = desktop_.window(parent);
        if (!parentWindow) {
            return kNoWindow;
        }
        siblings = &parentWindow->children;
    }
    auto from = siblings->begin();
    if (after != kNoWindow) {
        from = std::find(siblings->begin(), siblings->end(), after);
        if (from == siblings->end()) {
            return kNoWindow;
        }
        ++from;
    }
    auto found = std::find_if(from, siblings->end(), [&](WindowHandle handle) {
        return matches(*desktop_.window(handle), className, title);
    });
    return found == siblings->end() ? kNoWindow : *found;
}

WindowHandle SimShell::relatedWindow(WindowHandle window, WindowRelation relation) const {
    desktop_.calls.record("shell.relatedWindow", {n(window), static_cast<std::int64_t>(relation)});
    const SimWindow* from = desktop_.window(window);
    if (!from) {
        return kNoWindow;
    }
    if (relation == WindowRelation::FirstChild) {
        return from->children.empty() ? kNoWindow : from->children.front();
    }
    const SimWindow* parent = desktop_.window(from->parent);
    const std::vector<WindowHandle>& siblings = parent ? parent->children : desktop_.zOrder();
    auto at = std::find(siblings.begin(), siblings.end(), window);
    return (at == siblings.end() || at + 1 == siblings.end()) ? kNoWindow : *(at + 1);
}

std::string SimShell::className(WindowHandle window) const {
    desktop_.calls.record("shell.className", {n(window)});
    const SimWindow* found = desktop_.window(window);
    return found ? found->className.substr(0, kClassNameLimit) : std::string();
}

bool SimShell::isWindow(WindowHandle window) const {
    desktop_.calls.record("shell.isWindow", {n(window)});
    return desktop_.window(window) != nullptr;
}

bool SimShell::isWindowEnabled(WindowHandle window) const {
    desktop_.calls.record("shell.isWindowEnabled", {n(window)});
    return desktop_.window(window) != nullptr && !disabled_.contains(window);
}

ProcessId SimShell::windowProcessId(WindowHandle window) const {
    desktop_.calls.record("shell.windowProcessId", {n(window)});
    if (!desktop_.window(window)) {
        return 0;
    }
    auto owner = windowProcess_.find(window);
    return owner == windowProcess_.end() ? kOwnProcessId : owner->second;
}

std::unique_ptr<IRemoteProcess> SimShell::openProcess(ProcessId id) {
    desktop_.calls.record("shell.openProcess", {id});
    SimShellProcess* target = process(id);
    if (!target || target->refusesOpen) {
        return nullptr;
    }
    ++target->openHandles;
    return std::make_unique<SimRemoteProcess>(*this, id);
}

std::optional<std::intptr_t> SimShell::sendMessage(WindowHandle window, std::uint32_t msg,
                                                   std::uintptr_t wParam, RemoteAddress lParam) {
    desktop_.calls.record("shell.sendMessage", {n(window), msg, n(wParam)});
    if (!desktop_.window(window)) {
        return std::nullopt;  // SendMessageTimeout fails for a window that is not there
    }
    SimShellProcess* owner = owningProcess(window);
    if (owner && owner->hung) {
        desktop_.passTime(kShellAnswerTimeoutMs);
        return std::nullopt;
    }
    if (!owner || !owner->listViews.contains(window)) {
        return desktop_.send(Message{window, msg, wParam, static_cast<std::intptr_t>(lParam)});
    }
    const std::vector<SimListItem>& items = owner->listViews.at(window);
    switch (msg) {
        case kGetItemCount:
            return static_cast<std::intptr_t>(items.size());
        case kGetItemTextA:
            return itemText(*owner, items, wParam, lParam);
        case kGetItemRect:
            return itemRect(*owner, items, wParam, lParam);
        default:
            return 0;
    }
}

// The list view reads iSubItem, pszText and cchTextMax where its own width puts them.
std::intptr_t SimShell::itemText(SimShellProcess& owner, const std::vector<SimListItem>& items,
                                 std::uintptr_t index, RemoteAddress record) {
    std::uint8_t fields[40] = {};
    if (index >= items.size() || !readIn(owner.id, record, fields)) {
        return 0;
    }
    const auto subItem = load<std::int32_t>(fields + 8);
    const RemoteAddress text =
        owner.is64Bit ? load<std::uint64_t>(fields + 24) : load<std::uint32_t>(fields + 20);
    const auto capacity = load<std::int32_t>(owner.is64Bit ? fields + 32 : fields + 24);
    if (subItem != 0 || capacity <= 0) {
        return 0;
    }
    const std::string& caption = items[index].caption;
    const std::size_t length = std::min(caption.size(), static_cast<std::size_t>(capacity) - 1);
    std::vector<std::uint8_t> bytes(caption.begin(), caption.begin() + length);
    bytes.push_back(0);
    return store(owner, text, bytes) ? static_cast<std::intptr_t>(length) : 0;
}

// The code in the rectangle's Left field chooses the part; only the whole item is simulated.
std::intptr_t SimShell::itemRect(SimShellProcess& owner, const std::vector<SimListItem>& items,
                                 std::uintptr_t index, RemoteAddress rect) {
    std::uint8_t code[4] = {};
    if (index >= items.size() || !readIn(owner.id, rect, code) ||
        load<std::int32_t>(code) != kBoundsCode) {
        return 0;
    }
    const Rect& bounds = items[index].bounds;
    const std::int32_t fields[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    std::uint8_t bytes[16];
    std::memcpy(bytes, fields, sizeof bytes);
    return store(owner, rect, bytes) ? 1 : 0;
}

std::optional<Point> SimShell::clientOrigin(WindowHandle window) const {
    desktop_.calls.record("shell.clientOrigin", {n(window)});
    const SimWindow* found = desktop_.window(window);
    if (!found) {
        return std::nullopt;
    }
    return Point{found->rect.left, found->rect.top};
}

std::optional<bool> SimShell::isWow64In(ProcessId id) {
    desktop_.calls.record("shell.isWow64", {id});
    const SimShellProcess* target = process(id);
    if (!target || !system.hasIsWow64Process) {
        return std::nullopt;
    }
    return !target->is64Bit && system.nativeArchitecture != kArchitectureX86;
}

std::optional<bool> SimShell::isWow64Process() {
    desktop_.calls.record("shell.isWow64Process");
    if (!system.hasIsWow64Process) {
        return std::nullopt;
    }
    return !system.process64 && system.nativeArchitecture != kArchitectureX86;
}

std::optional<std::uint16_t> SimShell::nativeProcessorArchitecture() {
    desktop_.calls.record("shell.nativeProcessorArchitecture");
    if (!system.hasGetNativeSystemInfo) {
        return std::nullopt;
    }
    return system.nativeArchitecture;
}

ProcessId SimShell::startProcess(bool is64Bit) {
    const ProcessId id = nextProcess_;
    nextProcess_ += 4;
    SimShellProcess& started = processes_[id];
    started.id = id;
    started.is64Bit = is64Bit;
    return id;
}

void SimShell::endProcess(ProcessId id) {
    for (auto it = windowProcess_.begin(); it != windowProcess_.end();) {
        if (it->second == id) {
            desktop_.destroyWindow(it->first);
            disabled_.erase(it->first);
            it = windowProcess_.erase(it);
        } else {
            ++it;
        }
    }
    processes_.erase(id);
}

WindowHandle SimShell::createWindow(ProcessId id, const std::string& className,
                                    const std::string& title, WindowHandle parent) {
    const WindowHandle handle = desktop_.createWindow(className, parent);
    SimWindow& made = *desktop_.window(handle);
    if (SimWindow* parentWindow = desktop_.window(parent)) {
        // The system puts a new child behind its siblings: their z-order is their creation order.
        std::erase(parentWindow->children, handle);
        parentWindow->children.push_back(handle);
    }
    made.title = title;
    made.visible = true;
    made.thread = id;
    if (const SimWindow* parentWindow = desktop_.window(parent)) {
        made.rect = parentWindow->rect;
    } else {
        made.rect = Rect{0, 0, kScreenWidth, kScreenHeight};
    }
    windowProcess_[handle] = id;
    return handle;
}

WindowHandle SimShell::createListView(ProcessId id, WindowHandle parent, const std::string& title) {
    const WindowHandle handle = createWindow(id, "SysListView32", title, parent);
    process(id)->listViews[handle];
    return handle;
}

void SimShell::setEnabled(WindowHandle window, bool enabled) {
    if (enabled) {
        disabled_.erase(window);
    } else {
        disabled_.insert(window);
    }
}

SimShellProcess* SimShell::process(ProcessId id) {
    auto found = processes_.find(id);
    return found == processes_.end() ? nullptr : &found->second;
}

std::vector<SimListItem>& SimShell::items(WindowHandle listView) {
    return owningProcess(listView)->listViews.at(listView);
}

SimShellProcess* SimShell::owningProcess(WindowHandle window) {
    auto owner = windowProcess_.find(window);
    return owner == windowProcess_.end() ? nullptr : process(owner->second);
}

int SimShell::openHandles() const {
    int open = 0;
    for (const auto& [id, running] : processes_) {
        open += running.openHandles;
    }
    return open;
}

std::size_t SimShell::liveBlocks() const {
    std::size_t live = 0;
    for (const auto& [id, running] : processes_) {
        live += running.blocks.size();
    }
    return live;
}

RemoteAddress SimShell::allocateIn(ProcessId id, std::size_t size) {
    desktop_.calls.record("shell.allocate", {id, n(size)});
    SimShellProcess* target = process(id);
    if (!target || size == 0 || target->allocationsLeft == 0) {
        return 0;
    }
    if (target->allocationsLeft > 0) {
        --target->allocationsLeft;
    }
    if (target->nextBlock == 0) {
        // Placed at the first allocation, so that a test may choose the program's width later.
        target->nextBlock = (target->is64Bit && system.process64) ? kHighBlocks : kLowBlocks;
    }
    const RemoteAddress address = target->nextBlock;
    target->nextBlock +=
        (size + kAllocationGranularity - 1) / kAllocationGranularity * kAllocationGranularity;
    target->blocks[address].assign((size + kPageSize - 1) / kPageSize * kPageSize, 0);
    target->allocationSizes.push_back(size);
    return address;
}

void SimShell::releaseIn(ProcessId id, RemoteAddress block) {
    desktop_.calls.record("shell.release", {id, n(block)});
    if (SimShellProcess* target = process(id)) {
        target->blocks.erase(block);
    }
}

std::vector<std::uint8_t>* SimShell::blockAt(SimShellProcess& owner, RemoteAddress at,
                                             std::size_t size, std::size_t& offset) {
    auto after = owner.blocks.upper_bound(at);
    if (after == owner.blocks.begin()) {
        return nullptr;
    }
    auto& [start, bytes] = *std::prev(after);
    if (at - start + size > bytes.size()) {
        return nullptr;
    }
    offset = static_cast<std::size_t>(at - start);
    return &bytes;
}

bool SimShell::writeIn(ProcessId id, RemoteAddress at, std::span<const std::uint8_t> bytes) {
    desktop_.calls.record("shell.write", {id, n(at), n(bytes.size())});
    SimShellProcess* target = process(id);
    if (!target || !store(*target, at, bytes)) {
        return false;
    }
    target->writes.push_back(SimRemoteWrite{at, {bytes.begin(), bytes.end()}});
    return true;
}

bool SimShell::store(SimShellProcess& owner, RemoteAddress at,
                     std::span<const std::uint8_t> bytes) {
    std::size_t offset = 0;
    std::vector<std::uint8_t>* block = blockAt(owner, at, bytes.size(), offset);
    if (!block) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), block->begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

bool SimShell::readIn(ProcessId id, RemoteAddress at, std::span<std::uint8_t> bytes) {
    desktop_.calls.record("shell.read", {id, n(at), n(bytes.size())});
    SimShellProcess* target = process(id);
    std::size_t offset = 0;
    std::vector<std::uint8_t>* block =
        target ? blockAt(*target, at, bytes.size(), offset) : nullptr;
    if (!block) {
        return false;
    }
    std::copy_n(block->begin() + static_cast<std::ptrdiff_t>(offset), bytes.size(), bytes.begin());
    return true;
}

void SimShell::closeHandle(ProcessId id) {
    desktop_.calls.record("shell.closeProcess", {id});
    if (SimShellProcess* target = process(id)) {
        --target->openHandles;
    }
}

SimShellDesktop makeProgmanDesktop(SimShell& shell, bool is64Bit) {
    SimShellDesktop made;
    made.process = shell.startProcess(is64Bit);
    made.progman = shell.createWindow(made.process, "Progman", "Program Manager");
    made.defView = shell.createWindow(made.process, "SHELLDLL_DefView", "", made.progman);
    made.listView = shell.createListView(made.process, made.defView);
    return made;
}

SimShellDesktop makeWorkerWDesktop(SimShell& shell, bool is64Bit) {
    SimShellDesktop made;
    made.process = shell.startProcess(is64Bit);
    made.progman = shell.createWindow(made.process, "Progman", "Program Manager");
    made.workerW = shell.createWindow(made.process, "WorkerW", "");
    made.defView = shell.createWindow(made.process, "SHELLDLL_DefView", "", made.workerW);
    made.listView = shell.createListView(made.process, made.defView);
    return made;
}

SimShellDesktop makeDesktopWithIcons(SimShell& shell, std::vector<SimListItem> icons,
                                     bool is64Bit) {
    SimShellDesktop made = makeProgmanDesktop(shell, is64Bit);
    shell.items(made.listView) = std::move(icons);
    return made;
}

}  // namespace guide::platform::sim
