// Sleep, the executable's path, debugger output and the named single-instance mutex.
#include <windows.h>

#include <string>

#include "platform/os/win32/handles.h"
#include "platform/os/win32/services.h"

namespace guide::platform::win32 {

namespace {

class NamedMutex final : public INamedMutex {
  public:
    NamedMutex(const std::string& name, bool initialOwner) {
        handle_.reset(::CreateMutexA(nullptr, initialOwner ? TRUE : FALSE, name.c_str()));
        // Read at once: any later call may overwrite the thread's last error.
        const DWORD error = ::GetLastError();
        alreadyExisted_ = handle_ && error == ERROR_ALREADY_EXISTS;
        // An existing mutex is opened without ownership, whatever was asked.
        owned_ = handle_ && initialOwner && !alreadyExisted_;
    }

    bool alreadyExisted() const override { return alreadyExisted_; }

    void release() override {
        if (owned_) {
            ::ReleaseMutex(handle_.get());
            owned_ = false;
        }
    }

  private:
    UniqueHandle handle_;
    bool alreadyExisted_ = false;
    bool owned_ = false;
};

class System final : public ISystem {
  public:
    void sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }

    std::string executablePath() const override {
        std::string path(MAX_PATH, '\0');
        for (;;) {
            const DWORD length =
                ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length == 0) {
                return {};
            }
            if (length < path.size()) {
                path.resize(length);
                return path;
            }
            // Truncated: try again with more room.
            path.resize(path.size() * 2);
        }
    }

    void debugOutput(const std::string& text) override { ::OutputDebugStringA(text.c_str()); }

    std::unique_ptr<INamedMutex> createMutex(const std::string& name, bool initialOwner) override {
        return std::make_unique<NamedMutex>(name, initialOwner);
    }
};

}  // namespace

std::unique_ptr<ISystem> createSystem() {
    return std::make_unique<System>();
}

}  // namespace guide::platform::win32
