// Owners of the Windows handles the platform and picture code hold: kernel objects, windows,
// device contexts, GDI objects (bitmaps, fonts, regions) and objects selected into a device
// context. Every handle is released by its owner's destructor, on every path.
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

struct ModuleFreer {
    void operator()(HMODULE module) const noexcept {
        if (module != nullptr) {
            ::FreeLibrary(module);
        }
    }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

// Bitmaps, fonts, brushes and regions the program made itself.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const noexcept {
        if (object != nullptr) {
            ::DeleteObject(object);
        }
    }
};
template <class Handle>
using UniqueGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;
using UniqueBitmap = UniqueGdiObject<HBITMAP>;
using UniqueFont = UniqueGdiObject<HFONT>;
using UniqueRegion = UniqueGdiObject<HRGN>;

// A memory device context (CreateCompatibleDC).
struct MemoryDcDeleter {
    void operator()(HDC dc) const noexcept {
        if (dc != nullptr) {
            ::DeleteDC(dc);
        }
    }
};
using UniqueMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDcDeleter>;

// The device context of a window, or of the screen for none (GetDC), given back with ReleaseDC.
class WindowDc {
  public:
    explicit WindowDc(HWND window = nullptr) : window_(window), dc_(::GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_ != nullptr) {
            ::ReleaseDC(window_, dc_);
        }
    }
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context while the owner lives; the one it replaced is
// selected back, so that the object can be deleted and the context released cleanly.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (selected()) {
            ::SelectObject(dc_, previous_);
        }
    }
    bool selected() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace guide::platform::win32
