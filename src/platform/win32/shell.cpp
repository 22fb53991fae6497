#include <windows.h>

#include "platform/os/win32/handles.h"
#include "platform/win32/internal.h"

namespace guide::platform::win32 {

namespace {

constexpr DWORD kRemoteMemoryRights = PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE;
// With the right to ask the process's width; a shell that refuses it is still read.
constexpr DWORD kRemoteMemoryAndWidthRights = kRemoteMemoryRights | PROCESS_QUERY_INFORMATION;
constexpr int kClassNameLimit = 255;

// FindWindow's title: a null pointer matches any.
const char* titleOrAny(const std::optional<std::string>& title) {
    return title ? title->c_str() : nullptr;
}

std::optional<std::string> owned(std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

void* toPointer(RemoteAddress address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

// KERNEL32.DLL as the WOW64 probe finds it: already loaded, or loaded (and later freed) by us.
class Kernel32 {
  public:
    Kernel32() {
        module_ = ::GetModuleHandleA("KERNEL32.DLL");
        if (module_ == nullptr) {
            module_ = ::LoadLibraryA("KERNEL32.DLL");
            loaded_ = module_ != nullptr;
        }
    }
    ~Kernel32() {
        if (loaded_) {
            ::FreeLibrary(module_);
        }
    }
    Kernel32(const Kernel32&) = delete;
    Kernel32& operator=(const Kernel32&) = delete;

    template <typename Function>
    Function* function(const char* name) const {
        if (module_ == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<Function*>(
            reinterpret_cast<void (*)()>(::GetProcAddress(module_, name)));
    }

  private:
    HMODULE module_ = nullptr;
    bool loaded_ = false;
};

// IsWow64Process, looked up at run time; nothing when the function is missing or fails.
std::optional<bool> processIsWow64(HANDLE process) {
    using IsWow64ProcessFunction = BOOL WINAPI(HANDLE, PBOOL);
    const Kernel32 kernel;
    auto* probe = kernel.function<IsWow64ProcessFunction>("IsWow64Process");
    if (probe == nullptr) {
        return std::nullopt;
    }
    BOOL wow64 = FALSE;
    if (!probe(process, &wow64)) {
        return std::nullopt;
    }
    return wow64 != FALSE;
}

class RemoteProcess final : public IRemoteProcess {
  public:
    explicit RemoteProcess(UniqueHandle process) : process_(std::move(process)) {}

    RemoteAddress allocate(std::size_t size) override {
        void* block = ::VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        return reinterpret_cast<std::uintptr_t>(block);
    }
    void release(RemoteAddress block) override {
        ::VirtualFreeEx(process_.get(), toPointer(block), 0, MEM_RELEASE);
    }
    bool write(RemoteAddress at, std::span<const std::uint8_t> bytes) override {
        SIZE_T written = 0;
        return ::WriteProcessMemory(process_.get(), toPointer(at), bytes.data(), bytes.size(),
                                    &written) &&
               written == bytes.size();
    }
    bool read(RemoteAddress at, std::span<std::uint8_t> bytes) override {
        SIZE_T got = 0;
        return ::ReadProcessMemory(process_.get(), toPointer(at), bytes.data(), bytes.size(),
                                   &got) &&
               got == bytes.size();
    }
    std::optional<bool> isWow64() override { return processIsWow64(process_.get()); }

  private:
    UniqueHandle process_;
};

class Shell final : public IShell {
  public:
    WindowHandle findWindow(std::string_view className,
                            std::optional<std::string_view> title) const override {
        const std::string cls(className);
        const std::optional<std::string> text = owned(title);
        return toHandle(::FindWindowA(cls.c_str(), titleOrAny(text)));
    }
    WindowHandle findWindowEx(WindowHandle parent, WindowHandle after, std::string_view className,
                              std::optional<std::string_view> title) const override {
        const std::string cls(className);
        const std::optional<std::string> text = owned(title);
        return toHandle(
            ::FindWindowExA(toHwnd(parent), toHwnd(after), cls.c_str(), titleOrAny(text)));
    }
    WindowHandle relatedWindow(WindowHandle window, WindowRelation relation) const override {
        return toHandle(::GetWindow(toHwnd(window), static_cast<UINT>(relation)));
    }
    std::string className(WindowHandle window) const override {
        char name[kClassNameLimit + 1] = {};
        const int length = ::GetClassNameA(toHwnd(window), name, kClassNameLimit);
        return std::string(name, length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    bool isWindow(WindowHandle window) const override { return ::IsWindow(toHwnd(window)); }
    bool isWindowEnabled(WindowHandle window) const override {
        return ::IsWindowEnabled(toHwnd(window));
    }
    ProcessId windowProcessId(WindowHandle window) const override {
        DWORD process = 0;
        ::GetWindowThreadProcessId(toHwnd(window), &process);
        return process;
    }
    std::unique_ptr<IRemoteProcess> openProcess(ProcessId process) override {
        UniqueHandle handle(::OpenProcess(kRemoteMemoryAndWidthRights, FALSE, process));
        if (!handle) {
            handle.reset(::OpenProcess(kRemoteMemoryRights, FALSE, process));
        }
        if (!handle) {
            return nullptr;
        }
        return std::make_unique<RemoteProcess>(std::move(handle));
    }
    std::optional<std::intptr_t> sendMessage(WindowHandle window, std::uint32_t msg,
                                             std::uintptr_t wParam, RemoteAddress lParam) override {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutA(toHwnd(window), msg, wParam,
                                   static_cast<LPARAM>(static_cast<std::uintptr_t>(lParam)),
                                   SMTO_ABORTIFHUNG, kShellAnswerTimeoutMs, &answer)) {
            return std::nullopt;
        }
        return static_cast<std::intptr_t>(answer);
    }
    std::optional<Point> clientOrigin(WindowHandle window) const override {
        POINT origin{0, 0};
        if (!::ClientToScreen(toHwnd(window), &origin)) {
            return std::nullopt;
        }
        return Point{origin.x, origin.y};
    }

    std::optional<bool> isWow64Process() override { return processIsWow64(::GetCurrentProcess()); }
    std::optional<std::uint16_t> nativeProcessorArchitecture() override {
        using GetNativeSystemInfoFunction = void WINAPI(LPSYSTEM_INFO);
        const Kernel32 kernel;
        auto* query = kernel.function<GetNativeSystemInfoFunction>("GetNativeSystemInfo");
        if (query == nullptr) {
            return std::nullopt;
        }
        SYSTEM_INFO info{};
        query(&info);
        return info.wProcessorArchitecture;
    }
    bool is64BitProcess() const override { return sizeof(void*) == 8; }
};

}  // namespace

std::unique_ptr<IShell> createShell() {
    return std::make_unique<Shell>();
}

}  // namespace guide::platform::win32
