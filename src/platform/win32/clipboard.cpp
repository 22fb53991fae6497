// Implemented: CF_TEXT on the system clipboard (OpenClipboard, EmptyClipboard, SetClipboardData,
// GetClipboardData), with the clipboard and the moveable memory owned while they are held.
#include <windows.h>

#include <cstring>

#include "platform/win32/internal.h"

namespace guide::platform::win32 {

namespace {

// Another program may hold the clipboard for a moment; it is asked again a few times.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenRetryMs = 10;

class OpenClipboard {
  public:
    OpenClipboard() {
        for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
            open_ = ::OpenClipboard(nullptr) != 0;
            if (!open_) {
                ::Sleep(kOpenRetryMs);
            }
        }
    }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
    ~OpenClipboard() {
        if (open_) {
            ::CloseClipboard();
        }
    }
    bool open() const { return open_; }

  private:
    bool open_ = false;
};

// Moveable memory until the clipboard takes it over.
struct GlobalFreer {
    void operator()(HGLOBAL memory) const noexcept { ::GlobalFree(memory); }
};
using UniqueGlobal = std::unique_ptr<std::remove_pointer_t<HGLOBAL>, GlobalFreer>;

class GlobalLock {
  public:
    explicit GlobalLock(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    GlobalLock(const GlobalLock&) = delete;
    GlobalLock& operator=(const GlobalLock&) = delete;
    ~GlobalLock() {
        if (data_ != nullptr) {
            ::GlobalUnlock(memory_);
        }
    }
    char* data() const { return static_cast<char*>(data_); }

  private:
    HGLOBAL memory_;
    void* data_;
};

class Clipboard final : public IClipboard {
  public:
    bool setText(const std::string& text) override {
        UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
        if (!memory) {
            return false;
        }
        {
            const GlobalLock locked(memory.get());
            if (locked.data() == nullptr) {
                return false;
            }
            std::memcpy(locked.data(), text.c_str(), text.size() + 1);
        }
        const OpenClipboard clipboard;
        if (!clipboard.open() || !::EmptyClipboard() ||
            ::SetClipboardData(CF_TEXT, memory.get()) == nullptr) {
            return false;
        }
        memory.release();  // the clipboard owns it now
        return true;
    }
};

}  // namespace

std::unique_ptr<IClipboard> createClipboard() {
    return std::make_unique<Clipboard>();
}

}  // namespace guide::platform::win32
