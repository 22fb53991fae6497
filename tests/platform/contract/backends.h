// The backends the contract runs on: the simulation everywhere, and on Windows the real API too.
// A backend here makes a platform, tells the time the platform lives by (the virtual clock of the
// sim, the steady clock of the system), plays a host application (named forms and controls of
// its classes, messages sent to them, forms freed) and tells what the product never asks: whether
// a window shows, which one is in the foreground. A case written against IPlatform and these few
// calls runs on every backend; add cases with TYPED_TEST(<Suite>, Name) over ContractBackends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/backend.h"
#ifdef _WIN32
#include <windows.h>

#include "platform/os/win32/handles.h"
#include "platform/win32/backend.h"
#include "platform/win32/internal.h"
#include "support/clipboard_text.h"
#endif

namespace guide::platform::contract {

class SimBackend {
  public:
    static constexpr const char* kName = "Sim";
    static std::unique_ptr<IPlatform> createPlatform() { return sim::createPlatform(); }
    IPlatform& platform() { return *platform_; }
    // Milliseconds since the backend was made.
    std::uint64_t elapsed() const { return platform_->now(); }
    bool isVisible(WindowHandle window) const { return platform_->isVisible(window); }
    WindowHandle foregroundWindow() const { return platform_->foregroundWindow(); }
    WindowHandle focusWindow() const { return platform_->focusWindow(); }
    std::uint32_t classStyle(WindowHandle window) const {
        return platform_->window(window)->classStyle;
    }
    std::string clipboardText() { return platform_->simClipboard().text(); }
    // The user sizes a window of plain controls; its caption.
    void resize(IControlForm& form, std::int32_t width, std::int32_t height) {
        sim::SimControlForm& sized = *platform_->simControlForms().form(form.handle());
        const Rect r = sized.bounds();
        sized.setBounds(r.left, r.top, width, height);
    }
    // The system tells a window of plain controls that it came onto a monitor of this scale.
    void tellDpiChanged(IControlForm& form, std::int32_t dpi, const Rect& suggested) {
        platform_->sendMessage(form.handle(), msg::kDpiChanged,
                               static_cast<std::uintptr_t>(dpi) * 0x10001u,
                               reinterpret_cast<std::intptr_t>(&suggested));
    }
    std::string caption(WindowHandle window) const { return platform_->window(window)->title; }
    // A top-level window the owner owns, or none.
    WindowHandle ownedBy(WindowHandle owner) const {
        for (WindowHandle window : platform_->desktop().zOrder()) {
            if (platform_->window(window)->owner == owner) {
                return window;
            }
        }
        return kNoWindow;
    }
    // A control of a window of plain controls: its window (none for an id it never gave) and
    // its rectangle in the window's client area.
    WindowHandle controlWindow(const IControlForm& form, ControlId control) const {
        const auto& controls = simForm(form).controls();
        return control >= 1 && std::size_t(control) <= controls.size()
                   ? controls[std::size_t(control) - 1].window
                   : kNoWindow;
    }
    Rect controlBounds(const IControlForm& form, ControlId control) const {
        return simForm(form).controlBounds(control);
    }
    // The pixel height of the font a control draws its text in.
    std::int32_t fontPixels(const IControlForm& form, ControlId /*control*/) const {
        const FontSpec& font = simForm(form).params().font;
        return pointsToPixels(font.size, font.dpi);
    }

    // A hidden top-level form of the host, and a visible control inside a form or control; left
    // and top are relative to the parent.
    WindowHandle addHostForm(const std::string& name, const std::string& className,
                             std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) {
        sim::SimHostForm& form =
            platform_->simScreen().addForm(name, className, left, top, width, height);
        forms_[form.nativeWindow()] = &form;
        return form.nativeWindow();
    }
    WindowHandle addHostControl(WindowHandle parent, const std::string& name,
                                const std::string& className, std::int32_t left, std::int32_t top,
                                std::int32_t width, std::int32_t height) {
        sim::SimHostControl& control =
            forms_.count(parent)
                ? forms_[parent]->addControl(name, className, left, top, width, height)
                : controls_.at(parent)->addControl(name, className, left, top, width, height);
        controls_[control.nativeWindow()] = &control;
        return control.nativeWindow();
    }
    std::intptr_t send(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam = 0) {
        return platform_->sendMessage(window, msg, wParam);
    }
    // The host frees its form, as the form library does.
    void freeHostForm(WindowHandle form) {
        platform_->simScreen().freeForm(*forms_.at(form));
        forms_.erase(form);
    }

  private:
    const sim::SimControlForm& simForm(const IControlForm& form) const {
        return *platform_->simControlForms().form(form.handle());
    }
    std::unique_ptr<sim::SimPlatform> platform_ = sim::createPlatform();
    std::map<WindowHandle, sim::SimHostForm*> forms_;
    std::map<WindowHandle, sim::SimHostControl*> controls_;
};

#ifdef _WIN32
class Win32Backend {
  public:
    static constexpr const char* kName = "Win32";
    static std::unique_ptr<IPlatform> createPlatform() { return win32::createPlatform(); }
    IPlatform& platform() { return *platform_; }
    std::uint64_t elapsed() const {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - started_)
                                 .count());
    }
    bool isVisible(WindowHandle window) const { return ::IsWindowVisible(win32::toHwnd(window)); }
    WindowHandle foregroundWindow() const { return win32::toHandle(::GetForegroundWindow()); }
    WindowHandle focusWindow() const { return win32::toHandle(::GetFocus()); }
    std::uint32_t classStyle(WindowHandle window) const {
        return static_cast<std::uint32_t>(::GetClassLongA(win32::toHwnd(window), GCL_STYLE));
    }
    std::string clipboardText() { return test::clipboardText(); }
    void resize(IControlForm& form, std::int32_t width, std::int32_t height) {
        ::SetWindowPos(win32::toHwnd(form.handle()), nullptr, 0, 0, width, height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void tellDpiChanged(IControlForm& form, std::int32_t dpi, const Rect& suggested) {
        RECT r{suggested.left, suggested.top, suggested.right, suggested.bottom};
        ::SendMessageA(win32::toHwnd(form.handle()), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                       reinterpret_cast<LPARAM>(&r));
    }
    std::string caption(WindowHandle window) const {
        char text[256] = {};
        ::GetWindowTextA(win32::toHwnd(window), text, sizeof text);
        return text;
    }
    WindowHandle ownedBy(WindowHandle owner) const {
        OwnedSearch search{win32::toHwnd(owner)};
        ::EnumThreadWindows(::GetCurrentThreadId(), findOwned, reinterpret_cast<LPARAM>(&search));
        return win32::toHandle(search.found);
    }
    // The control is the window's child with its id.
    WindowHandle controlWindow(const IControlForm& form, ControlId control) const {
        return win32::toHandle(::GetDlgItem(win32::toHwnd(form.handle()), control));
    }
    Rect controlBounds(const IControlForm& form, ControlId control) const {
        RECT r{};
        ::GetWindowRect(win32::toHwnd(controlWindow(form, control)), &r);
        ::MapWindowPoints(nullptr, win32::toHwnd(form.handle()), reinterpret_cast<POINT*>(&r), 2);
        return Rect{r.left, r.top, r.right, r.bottom};
    }
    std::int32_t fontPixels(const IControlForm& form, ControlId control) const {
        const auto font = reinterpret_cast<HFONT>(
            ::SendMessageA(win32::toHwnd(controlWindow(form, control)), WM_GETFONT, 0, 0));
        LOGFONTA described{};
        return font && ::GetObjectA(font, sizeof described, &described) ? -described.lfHeight : 0;
    }

    WindowHandle addHostForm(const std::string& name, const std::string& className,
                             std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) {
        return addWindow(kNoWindow, WS_POPUP, name, className, left, top, width, height);
    }
    WindowHandle addHostControl(WindowHandle parent, const std::string& name,
                                const std::string& className, std::int32_t left, std::int32_t top,
                                std::int32_t width, std::int32_t height) {
        return addWindow(parent, WS_CHILD | WS_VISIBLE, name, className, left, top, width, height);
    }
    std::intptr_t send(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam = 0) {
        return ::SendMessageA(win32::toHwnd(window), msg, wParam, 0);
    }
    void freeHostForm(WindowHandle form) { windows_.erase(form); }

  private:
    struct OwnedSearch {
        HWND owner;
        HWND found = nullptr;
    };
    static BOOL CALLBACK findOwned(HWND window, LPARAM context) {
        auto& search = *reinterpret_cast<OwnedSearch*>(context);
        if (::GetWindow(window, GW_OWNER) == search.owner) {
            search.found = window;
        }
        return TRUE;
    }
    // A window of a class registered under the given name, as a host's form library would have.
    WindowHandle addWindow(WindowHandle parent, DWORD style, const std::string& name,
                           const std::string& className, std::int32_t left, std::int32_t top,
                           std::int32_t width, std::int32_t height) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = className.c_str();
        ::RegisterClassA(&wc);  // fails harmlessly once the class exists
        win32::UniqueWindow window(::CreateWindowExA(0, className.c_str(), "", style, left, top,
                                                     width, height, win32::toHwnd(parent), nullptr,
                                                     ::GetModuleHandleA(nullptr), nullptr));
        const WindowHandle handle = win32::toHandle(window.get());
        win32::setControlName(*platform_, handle, name);
        windows_[handle] = std::move(window);
        return handle;
    }

    std::unique_ptr<IPlatform> platform_ = win32::createPlatform();
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    // Destroyed before the platform. A parent takes its children with it; destroying those
    // again fails harmlessly.
    std::map<WindowHandle, win32::UniqueWindow> windows_;
};
using ContractBackends = ::testing::Types<SimBackend, Win32Backend>;
#else
using ContractBackends = ::testing::Types<SimBackend>;
#endif

// Names the cases after their backend ("TimersContract/Sim.ADisabledTimerNeverFires").
struct BackendName {
    template <class Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

// A platform of the backend with its application initialised, as every program starts.
template <class Backend>
class ContractTest : public ::testing::Test {
  protected:
    void SetUp() override { app.initialize(); }

    Backend backend;
    IPlatform& platform = backend.platform();
    IApplication& app = platform.application();
};

}  // namespace guide::platform::contract
