// A registered window class, shared by every window of this backend that uses it and unregistered
// when the last user lets go.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace guide::platform::win32 {

class WindowClass {
  public:
    // The class named name with these class styles and this procedure; registered on first use.
    static std::shared_ptr<const WindowClass> acquire(const std::string& name,
                                                      std::uint32_t classStyle, WNDPROC proc);
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass();

    const char* name() const { return name_.c_str(); }

  private:
    explicit WindowClass(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

HINSTANCE moduleInstance();

// The C++ object of a window of ours, in its window procedure. The object is CreateWindowEx's last
// argument and is bound at WM_NCCREATE, so that no message of the window misses it; it is unbound
// at WM_NCDESTROY, the window's last message. Null before the binding and after.
template <class Owner>
Owner* boundObject(HWND window, UINT msg, LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* owner = reinterpret_cast<Owner*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (msg == WM_NCDESTROY) {
        ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    }
    return owner;
}

}  // namespace guide::platform::win32
