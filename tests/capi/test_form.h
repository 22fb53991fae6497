// A host's own form for the C interface's tests: Form1 with the button Button1, shown at a fixed
// place, destroyed with the object.
#pragma once

#include <windows.h>

namespace guide::capi::test {

class TTestForm {
  public:
    TTestForm() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kClass;
        ::RegisterClassA(&wc);
        Form = ::CreateWindowExA(0, kClass, "C interface test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 140, 120, 420, 300, nullptr, nullptr, wc.hInstance, nullptr);
        Button = ::CreateWindowExA(0, "BUTTON", "Button1", WS_CHILD | WS_VISIBLE, 20, 20, 110, 30,
                                   Form, nullptr, wc.hInstance, nullptr);
    }
    ~TTestForm() { ::DestroyWindow(Form); }
    TTestForm(const TTestForm&) = delete;
    TTestForm& operator=(const TTestForm&) = delete;

    HWND form() const { return Form; }
    HWND button() const { return Button; }

  private:
    static constexpr const char* kClass = "TCapiTestForm";
    HWND Form = nullptr;
    HWND Button = nullptr;
};

// Handles this thread's messages for the time given, as a host's loop would.
inline void pumpFor(DWORD ms) {
    const DWORD started = ::GetTickCount();
    MSG message{};
    while (::GetTickCount() - started < ms) {
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::Sleep(5);
    }
}

}  // namespace guide::capi::test

#include <fstream>
#include <string>

#include "platform/win32/temp_folder.h"

namespace guide::capi::test {

// A guide file in a folder of its own (its history goes beside it): one plain face "F" and the
// steps given.
class TGuideFile {
  public:
    explicit TGuideFile(const std::string& steps) {
        std::ofstream(Folder / "Guide.xml")
            << "<Guide ID=\"CGuide\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>" << steps
            << "</GuideSteps></Guide>";
    }
    const std::string& dir() const { return Folder.path(); }

  private:
    platform::win32::test::TempFolder Folder;
};

}  // namespace guide::capi::test
