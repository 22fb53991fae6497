// The services of the Windows backend, each made by its own file; platform.cpp puts them together
// with the services of the system (platform/os/win32).
#pragma once

#include <windows.h>

#include <memory>

#include "platform/os/win32/services.h"
#include "platform/platform.h"

namespace guide::platform::win32 {

// Class names of the windows this backend creates; the host screen leaves them out.
constexpr const char* kClassPrefix = "VornGuide";

std::unique_ptr<IApplication> createApplication();
std::unique_ptr<ITimers> createTimers();
std::unique_ptr<IWindows> createWindows();
std::unique_ptr<IForms> createForms();
std::unique_ptr<IHostScreen> createHostScreen();
std::unique_ptr<IMouse> createMouse();
std::unique_ptr<IShell> createShell();
std::unique_ptr<IHotKeys> createHotKeys();
std::unique_ptr<IClipboard> createClipboard();
std::unique_ptr<IControlForms> createControlForms();
std::unique_ptr<IAccessibility> createAccessibility();

// The form library's shift state of a key message: Shift, Ctrl and Alt as they are now, Alt also
// from the context bit the system sets.
std::uint32_t keyShift(LPARAM lParam);

// A message as the system gives it, in the platform's form.
inline Message toMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Message{reinterpret_cast<WindowHandle>(window), msg, static_cast<std::uintptr_t>(wParam),
                   static_cast<std::intptr_t>(lParam), 0};
}

inline HWND toHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
inline WindowHandle toHandle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

// The window's rectangle on the screen; empty when there is no such window.
inline Rect windowRectOf(HWND window) {
    RECT r{};
    if (!::GetWindowRect(window, &r)) {
        return {};
    }
    return Rect{r.left, r.top, r.right, r.bottom};
}

// Moves and sizes a window of ours where it stands among the others, without activating it.
inline void placeWindow(HWND window, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
    ::SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace guide::platform::win32
