#include "desktop/icon_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "desktop/icon_records.h"

namespace guide::desktop {

using platform::IRemoteProcess;
using platform::IShell;
using platform::Rect;
using platform::RemoteAddress;
using platform::RemoteBlock;
using platform::WindowHandle;

namespace {

// The remote blocks of one lookup and where the record, the text buffer and the rectangle lie.
struct RemoteSlots {
    std::vector<RemoteBlock> blocks;
    RemoteAddress record = 0;
    RemoteAddress text = 0;
    RemoteAddress rect = 0;
};

// Allocates the blocks in order and stops at the first refused one; what was allocated goes with
// the slots.
std::optional<RemoteSlots> allocateSlots(IRemoteProcess& process,
                                         std::initializer_list<std::size_t> sizes) {
    RemoteSlots slots;
    for (std::size_t size : sizes) {
        RemoteBlock block(process, size);
        if (!block) {
            return std::nullopt;
        }
        slots.blocks.push_back(std::move(block));
    }
    return slots;
}

std::optional<RemoteSlots> placeShell32(IRemoteProcess& process) {
    std::optional<RemoteSlots> slots = allocateSlots(process, {layout32::kBlockSize});
    if (slots) {
        const RemoteAddress base = slots->blocks[0].address();
        slots->record = base + layout32::kRecordOffset;
        slots->text = base + layout32::kTextOffset;
        slots->rect = base + layout32::kRectOffset;
    }
    return slots;
}

std::optional<RemoteSlots> placeShell64(IRemoteProcess& process) {
    std::optional<RemoteSlots> slots =
        allocateSlots(process, {layout64::kRecordSize, kTextCapacity, kRectSize});
    if (slots) {
        slots->record = slots->blocks[0].address();
        slots->text = slots->blocks[1].address();
        slots->rect = slots->blocks[2].address();
    }
    return slots;
}

bool writeRecord(IRemoteProcess& process, const RemoteSlots& slots, TRecordLayout layout) {
    if (layout == TRecordLayout::Shell32) {
        return process.write(slots.record, itemRecord32(static_cast<std::uint32_t>(slots.text)));
    }
    return process.write(slots.record, itemRecord64(slots.text));
}

// The list view as the slots let us read it. Once the shell leaves a message unanswered (it hangs)
// nothing more is sent: each message would wait as long again.
class RemoteListView {
  public:
    RemoteListView(IShell& shell, IRemoteProcess& process, WindowHandle listView,
                   const RemoteSlots& slots)
        : shell_(shell), process_(process), listView_(listView), slots_(slots) {}

    bool answering() const { return answering_; }

    // The caption up to its first NUL; nothing when the text cannot be read back.
    std::optional<std::string> caption(std::int32_t index) {
        if (!send(lvm::kGetItemTextA, static_cast<std::uintptr_t>(index), slots_.record)) {
            return std::nullopt;
        }
        std::array<std::uint8_t, kTextCapacity> text{};
        if (!process_.read(slots_.text, text)) {
            return std::nullopt;
        }
        const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
        return std::string(text.begin(), end);
    }

    bool bounds(std::int32_t index, Rect& rect) {
        std::array<std::uint8_t, kRectSize> bytes{};
        if (send(lvm::kGetItemRect, static_cast<std::uintptr_t>(index), slots_.rect).value_or(0) ==
                0 ||
            !process_.read(slots_.rect, bytes)) {
            return false;
        }
        rect = rectFromBytes(bytes);
        return true;
    }

  private:
    std::optional<std::intptr_t> send(std::uint32_t msg, std::uintptr_t wParam,
                                      RemoteAddress lParam) {
        if (!answering_) {
            return std::nullopt;
        }
        const std::optional<std::intptr_t> answer =
            shell_.sendMessage(listView_, msg, wParam, lParam);
        answering_ = answer.has_value();
        return answer;
    }

    IShell& shell_;
    IRemoteProcess& process_;
    WindowHandle listView_;
    const RemoteSlots& slots_;
    bool answering_ = true;
};

bool findInListView(RemoteListView& view, std::int32_t count, const std::string& caption,
                    Rect& rect, TIconCache& cache) {
    if (cache.IconCacheCount == count && cache.IconCacheIndex >= 0 &&
        view.caption(cache.IconCacheIndex) == caption) {
        return view.bounds(cache.IconCacheIndex, rect);
    }
    for (std::int32_t index = 0; index < count && view.answering(); ++index) {
        if (view.caption(index) == caption) {
            if (!view.bounds(index, rect)) {
                return false;
            }
            cache = TIconCache{count, index};
            return true;
        }
    }
    return false;
}

// A 64-bit system runs 32-bit shells too: the record follows the shell process's own width,
// and the system's when the process does not say.
TRecordLayout shellLayout(IRemoteProcess& process, TRecordLayout systemLayout) {
    if (systemLayout == TRecordLayout::Shell64 && process.isWow64().value_or(false)) {
        return TRecordLayout::Shell32;
    }
    return systemLayout;
}

}  // namespace

bool readIconRect(IShell& shell, WindowHandle listView, const std::string& caption, Rect& rect,
                  TIconCache& cache, TRecordLayout systemLayout) {
    rect = Rect{};
    const std::unique_ptr<IRemoteProcess> process =
        shell.openProcess(shell.windowProcessId(listView));
    if (!process) {
        return false;
    }
    // Asked before any memory is placed in the shell: a stopped shell process cannot place it
    // everywhere (under Wine the allocation waits for the shell to run).
    const std::optional<std::intptr_t> count =
        shell.sendMessage(listView, lvm::kGetItemCount, 0, 0);
    if (!count) {
        return false;
    }
    const TRecordLayout layout = shellLayout(*process, systemLayout);
    const std::optional<RemoteSlots> slots =
        layout == TRecordLayout::Shell32 ? placeShell32(*process) : placeShell64(*process);
    if (!slots || !writeRecord(*process, *slots, layout)) {
        return false;
    }
    RemoteListView view(shell, *process, listView, *slots);
    if (!findInListView(view, static_cast<std::int32_t>(*count), caption, rect, cache)) {
        rect = Rect{};
        return false;
    }
    return true;
}

}  // namespace guide::desktop
