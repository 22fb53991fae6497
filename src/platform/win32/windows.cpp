// Window-manager operations on any window: styles, owner links, z-order, focus and probes.
#include <windows.h>

#include <shellscalingapi.h>

#include "platform/os/win32/handles.h"
#include "platform/win32/internal.h"
#include "platform/win32/owner_order.h"

namespace guide::platform::win32 {

namespace {

class Windows final : public IWindows {
  public:
    std::uint32_t style(WindowHandle window) const override {
        return static_cast<std::uint32_t>(::GetWindowLongA(toHwnd(window), GWL_STYLE));
    }
    void setStyle(WindowHandle window, std::uint32_t style) override {
        ::SetWindowLongA(toHwnd(window), GWL_STYLE, static_cast<LONG>(style));
    }
    std::uint32_t exStyle(WindowHandle window) const override {
        return static_cast<std::uint32_t>(::GetWindowLongA(toHwnd(window), GWL_EXSTYLE));
    }
    void setExStyle(WindowHandle window, std::uint32_t exStyle) override {
        ::SetWindowLongA(toHwnd(window), GWL_EXSTYLE, static_cast<LONG>(exStyle));
    }

    WindowHandle owner(WindowHandle window) const override {
        return toHandle(::GetWindow(toHwnd(window), GW_OWNER));
    }
    // The pointer-sized call: on 64-bit Windows SetWindowLongA(GWL_HWNDPARENT) fails and changes
    // nothing.
    void setOwner(WindowHandle window, WindowHandle owner) override {
        ::SetWindowLongPtrA(toHwnd(window), GWLP_HWNDPARENT, static_cast<LONG_PTR>(owner));
    }

    void setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                      std::int32_t cx, std::int32_t cy, std::uint32_t flags) override {
        const HWND hwnd = toHwnd(window);
        ::SetWindowPos(hwnd, keptAboveOwner(hwnd, toHwnd(insertAfter)), x, y, cx, cy, flags);
    }

    Rect windowRect(WindowHandle window) const override { return windowRectOf(toHwnd(window)); }
    bool isWindow(WindowHandle window) const override {
        return window != kNoWindow && ::IsWindow(toHwnd(window)) != 0;
    }

    WindowHandle windowFromPoint(Point screen) const override {
        return toHandle(::WindowFromPoint(POINT{screen.x, screen.y}));
    }
    WindowHandle activeWindow() const override { return toHandle(::GetActiveWindow()); }
    bool setForegroundWindow(WindowHandle window) override {
        return ::SetForegroundWindow(toHwnd(window)) != 0;
    }
    void setFocus(WindowHandle window) override { ::SetFocus(toHwnd(window)); }
    bool postMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override {
        return ::PostMessageA(toHwnd(window), msg, static_cast<WPARAM>(wParam),
                              static_cast<LPARAM>(lParam)) != 0;
    }

    Point screenSize() const override {
        return Point{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    }
    std::int32_t dpiAt(const Rect& area) const override {
        // An empty area lies on no monitor; the system would take the one at its corner.
        const RECT r{area.left, area.top, area.right, area.bottom};
        const HMONITOR monitor = area.width() <= 0 || area.height() <= 0
                                     ? ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)
                                     : ::MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
        UINT x = 0;
        UINT y = 0;
        // The scale the user chose for that monitor.
        if (dpiForMonitor_ && dpiForMonitor_(monitor, MDT_EFFECTIVE_DPI, &x, &y) == S_OK && x > 0) {
            return static_cast<std::int32_t>(x);
        }
        return systemDpi();
    }
    Rect workArea() const override {
        RECT r{};
        if (!::SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) {
            const Point size = screenSize();
            return Rect{0, 0, size.x, size.y};
        }
        return Rect{r.left, r.top, r.right, r.bottom};
    }
    std::uint32_t shiftState() const override { return keyShift(0); }

  private:
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);

    // Before Windows 8.1 every monitor has the system's DPI.
    static std::int32_t systemDpi() {
        const WindowDc screen;
        const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
        return dpi > 0 ? dpi : 96;
    }

    // Windows 7 has no shcore.dll, and no DPI for each monitor; the program must start there
    // all the same.
    UniqueModule shcore_{::LoadLibraryA("shcore.dll")};
    DpiForMonitor dpiForMonitor_ =
        shcore_ ? reinterpret_cast<DpiForMonitor>(reinterpret_cast<void (*)()>(
                      ::GetProcAddress(shcore_.get(), "GetDpiForMonitor")))
                : nullptr;
};

}  // namespace

std::unique_ptr<IWindows> createWindows() {
    return std::make_unique<Windows>();
}

}  // namespace guide::platform::win32
