// The shell primitives as the contract meets them: windows made where the backend can make them
// (in a process of the simulated shell; in this process on Windows, of classes registered here)
// and a desktop shell in a process of its own with icons in its list view (the simulated shell's;
// the shell helper under Wine). A case written against IShell and these calls runs on both; add
// cases with TYPED_TEST(<Suite>, Name) over ShellBackends.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/contract/backends.h"
#ifdef _WIN32
#include "desktop/shell_helper_process.h"
#endif

namespace guide::platform::contract {

class SimShellBackend {
  public:
    static constexpr const char* kName = "Sim";
    // The program has this build's width, on a 64-bit system.
    SimShellBackend() { sim_.simShell().system.process64 = sizeof(void*) == 8; }
    IShell& shell() { return sim_.shell(); }

    // Windows of one process: top-level ones in front of the others, a child behind its
    // siblings, as the system places them.
    ProcessId windowsProcess() const { return process_; }
    WindowHandle addWindow(const std::string& className, const std::string& title,
                           WindowHandle parent = kNoWindow) {
        return sim_.simShell().createWindow(process_, className, title, parent);
    }
    void enable(WindowHandle window, bool enabled) { sim_.simShell().setEnabled(window, enabled); }
    void destroy(WindowHandle window) { sim_.desktop().destroyWindow(window); }

    // A desktop shell in a process of its own, of 64 or 32 bits, showing these icons; its list
    // view.
    WindowHandle startDesktop(const std::vector<std::string>& captions, bool is64Bit) {
        std::vector<sim::SimListItem> icons;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            const auto top = static_cast<std::int32_t>(10 + 80 * i);
            icons.push_back({captions[i], Rect{10, top, 85, top + 70}});
        }
        desktop_ = sim::makeDesktopWithIcons(sim_.simShell(), icons, is64Bit);
        sim_.desktop().window(desktop_.listView)->rect = Rect{0, 0, 1920, 1040};
        return desktop_.listView;
    }
    // LVIR_BOUNDS of an icon, and where the list view's client area starts, as the shell has them.
    Rect iconBounds(int index) {
        return sim_.simShell().items(desktop_.listView).at(std::size_t(index)).bounds;
    }
    Point listViewOrigin() const {
        const Rect r = sim_.window(desktop_.listView)->rect;
        return Point{r.left, r.top};
    }
    void endDesktop() { sim_.simShell().endProcess(desktop_.process); }

  private:
    sim::SimPlatform sim_;
    ProcessId process_ = sim_.simShell().startProcess(sizeof(void*) == 8);
    sim::SimShellDesktop desktop_;
};

#ifdef _WIN32
class Win32ShellBackend {
  public:
    static constexpr const char* kName = "Win32";
    IShell& shell() { return platform_->shell(); }

    ProcessId windowsProcess() const { return ::GetCurrentProcessId(); }
    WindowHandle addWindow(const std::string& className, const std::string& title,
                           WindowHandle parent = kNoWindow) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = className.c_str();
        ::RegisterClassA(&wc);  // fails harmlessly once the class exists
        const DWORD style = parent == kNoWindow ? WS_POPUP : WS_CHILD;
        win32::UniqueWindow window(::CreateWindowExA(0, className.c_str(), title.c_str(), style, 0,
                                                     0, 50, 50, win32::toHwnd(parent), nullptr,
                                                     ::GetModuleHandleA(nullptr), nullptr));
        const WindowHandle handle = win32::toHandle(window.get());
        windows_[handle] = std::move(window);
        return handle;
    }
    void enable(WindowHandle window, bool enabled) {
        ::EnableWindow(win32::toHwnd(window), enabled ? TRUE : FALSE);
    }
    void destroy(WindowHandle window) { windows_.erase(window); }

    WindowHandle startDesktop(const std::vector<std::string>& captions, bool is64Bit) {
        helper_.emplace(captions, desktop::test::ShellHelperOptions{.thirtyTwoBit = !is64Bit});
        return helper_->listView();
    }
    Rect iconBounds(int index) {
        const RECT r = helper_->bounds(index);
        return Rect{r.left, r.top, r.right, r.bottom};
    }
    Point listViewOrigin() const {
        POINT origin{0, 0};
        ::ClientToScreen(win32::toHwnd(helper_->listView()), &origin);
        return Point{origin.x, origin.y};
    }
    void endDesktop() { helper_.reset(); }

  private:
    std::unique_ptr<IPlatform> platform_ = win32::createPlatform();
    // Destroyed before the platform; a parent takes its children with it, and destroying those
    // again fails harmlessly.
    std::map<WindowHandle, win32::UniqueWindow> windows_;
    std::optional<desktop::test::ShellHelperProcess> helper_;
};
using ShellBackends = ::testing::Types<SimShellBackend, Win32ShellBackend>;
#else
using ShellBackends = ::testing::Types<SimShellBackend>;
#endif

}  // namespace guide::platform::contract
