// The shell primitives the desktop icon locator reads the shell's list view with: window search by
// class and title, the window tree, class names, the window's process, memory inside that process,
// messages to the list view and the WOW64 probe. Each call is one operation of the system, so that
// the locator's order of searches and its remote record layouts are its own logic, testable on the
// simulated shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/types.h"

namespace guide::platform {

using ProcessId = std::uint32_t;
// An address in another process, wide enough for a 64-bit one; 0 is none.
using RemoteAddress = std::uint64_t;

// How long a message to the shell's list view may wait for its answer.
constexpr std::uint32_t kShellAnswerTimeoutMs = 500;

// GetWindow's relations, with their system values.
enum class WindowRelation : std::uint32_t { Next = 2, FirstChild = 5 };

// An open handle on another process with the rights to allocate, read and write its memory;
// destroying it closes the handle. Blocks go before the process that holds them.
class IRemoteProcess {
  public:
    virtual ~IRemoteProcess() = default;
    // A committed, read-write, zero-filled block; 0 when the process refuses.
    virtual RemoteAddress allocate(std::size_t size) = 0;
    virtual void release(RemoteAddress block) = 0;
    virtual bool write(RemoteAddress at, std::span<const std::uint8_t> bytes) = 0;
    virtual bool read(RemoteAddress at, std::span<std::uint8_t> bytes) = 0;
    // IsWow64Process on this process: true for a 32-bit process on a 64-bit system, false for a
    // process of the system's own width; nothing when it cannot be asked.
    virtual std::optional<bool> isWow64() = 0;
};

// Owns one block of remote memory and releases it on every path.
class RemoteBlock {
  public:
    RemoteBlock() = default;
    RemoteBlock(IRemoteProcess& process, std::size_t size)
        : process_(&process), address_(process.allocate(size)) {}
    RemoteBlock(RemoteBlock&& other) noexcept
        : process_(std::exchange(other.process_, nullptr)),
          address_(std::exchange(other.address_, 0)) {}
    RemoteBlock& operator=(RemoteBlock&& other) noexcept {
        if (this != &other) {
            reset();
            process_ = std::exchange(other.process_, nullptr);
            address_ = std::exchange(other.address_, 0);
        }
        return *this;
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;
    ~RemoteBlock() { reset(); }

    RemoteAddress address() const { return address_; }
    explicit operator bool() const { return address_ != 0; }

  private:
    void reset() {
        if (process_ && address_ != 0) {
            process_->release(address_);
        }
        address_ = 0;
    }

    IRemoteProcess* process_ = nullptr;
    RemoteAddress address_ = 0;
};

class IShell {
  public:
    virtual ~IShell() = default;

    // FindWindowA: the first top-level window, front first, whose class matches (regardless of
    // letter case) and whose title matches when one is given (nothing = any title, "" = only
    // windows without one).
    virtual WindowHandle findWindow(std::string_view className,
                                    std::optional<std::string_view> title) const = 0;
    // FindWindowExA: the same among the children of parent (0 = the top-level windows), starting
    // after the window after (0 = from the first).
    virtual WindowHandle findWindowEx(WindowHandle parent, WindowHandle after,
                                      std::string_view className,
                                      std::optional<std::string_view> title) const = 0;
    // GetWindow: the first child, or the next window below in z-order; 0 at the end.
    virtual WindowHandle relatedWindow(WindowHandle window, WindowRelation relation) const = 0;
    // GetClassNameA with a limit of 255 bytes; "" for a window that does not exist.
    virtual std::string className(WindowHandle window) const = 0;
    virtual bool isWindow(WindowHandle window) const = 0;
    virtual bool isWindowEnabled(WindowHandle window) const = 0;
    // GetWindowThreadProcessId's process id; 0 for a window that does not exist.
    virtual ProcessId windowProcessId(WindowHandle window) const = 0;
    // OpenProcess with the rights to operate on, read and write its memory, not inheritable;
    // nothing on failure.
    virtual std::unique_ptr<IRemoteProcess> openProcess(ProcessId process) = 0;
    // SendMessageTimeoutA with SMTO_ABORTIFHUNG and an address in the window's process as lParam:
    // the answer, or nothing when the window's thread is hung or does not answer within
    // kShellAnswerTimeoutMs, so that a hung shell never holds the caller.
    virtual std::optional<std::intptr_t> sendMessage(WindowHandle window, std::uint32_t msg,
                                                     std::uintptr_t wParam,
                                                     RemoteAddress lParam) = 0;
    // ClientToScreen of the window's client origin: where its client coordinates start on the
    // screen (negative left of or above the primary monitor); nothing for a window that does not
    // exist.
    virtual std::optional<Point> clientOrigin(WindowHandle window) const = 0;

    // IsWow64Process on this process, looked up in KERNEL32.DLL at run time; nothing when the
    // module or the function is missing.
    virtual std::optional<bool> isWow64Process() = 0;
    // GetNativeSystemInfo's processor architecture, looked up at run time; nothing when the
    // function is missing.
    virtual std::optional<std::uint16_t> nativeProcessorArchitecture() = 0;
    // Whether this program itself is a 64-bit process (its pointers are 8 bytes).
    virtual bool is64BitProcess() const = 0;
};

}  // namespace guide::platform
