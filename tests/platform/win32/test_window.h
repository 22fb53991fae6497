// A plain window of a class of the test, as a host application would have.
#pragma once

#include <windows.h>

#include <string>

namespace guide::platform::win32::test {

inline const char* hostClass() {
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "GuideTestHost";
        ::RegisterClassA(&wc);
        return "GuideTestHost";
    }();
    return name;
}

class TestWindow {
  public:
    TestWindow(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
               const char* className = hostClass(), DWORD exStyle = 0)
        : window_(::CreateWindowExA(exStyle, className, "", style, x, y, cx, cy, parent, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr)) {}
    ~TestWindow() {
        if (::IsWindow(window_)) {
            ::DestroyWindow(window_);
        }
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND get() const { return window_; }
    WindowHandle handle() const { return reinterpret_cast<WindowHandle>(window_); }

  private:
    HWND window_;
};

}  // namespace guide::platform::win32::test
