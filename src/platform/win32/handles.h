// Owners of the Windows handles this backend holds: kernel objects, windows and window classes.
// Every handle is released by its owner's destructor, on every path.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace guide::platform::win32 {

struct KernelHandleCloser {
    void operator()(HANDLE handle) const noexcept {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, KernelHandleCloser>;

// CreateFile reports failure with INVALID_HANDLE_VALUE, everything else with null; both become an
// empty owner.
inline UniqueHandle adoptHandle(HANDLE handle) {
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct WindowDestroyer {
    void operator()(HWND window) const noexcept {
        if (window != nullptr) {
            ::DestroyWindow(window);
        }
    }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

}  // namespace guide::platform::win32
