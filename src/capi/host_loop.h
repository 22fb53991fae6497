// The platform a DLL gives its navigation objects: the Windows backend, except that the
// application's message hook sees the host's own message loop. A host in another language pumps
// messages itself, never through the application object, so the hook rides on a thread hook
// (WH_GETMESSAGE) that sees every message any loop of the thread takes from the queue.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/platform.h"

namespace guide::capi {

class THostLoopApplication final : public platform::IApplication {
  public:
    explicit THostLoopApplication(platform::IApplication& inner) : Inner(inner) {}
    ~THostLoopApplication() override;
    THostLoopApplication(const THostLoopApplication&) = delete;
    THostLoopApplication& operator=(const THostLoopApplication&) = delete;

    void initialize() override { Inner.initialize(); }
    platform::WindowHandle handle() const override { return Inner.handle(); }
    void createHiddenMainForm() override { Inner.createHiddenMainForm(); }
    void run() override { Inner.run(); }
    void terminate() override { Inner.terminate(); }
    void processMessages() override { Inner.processMessages(); }
    void bringToFront() override { Inner.bringToFront(); }
    bool isMinimized() const override { return Inner.isMinimized(); }
    // Installs the thread hook with the first hook and removes it with the empty one.
    void setMessageHook(MessageHook hook) override;

  private:
    static LRESULT CALLBACK onGetMessage(int code, WPARAM wParam, LPARAM lParam) noexcept;
    void unhook();

    platform::IApplication& Inner;
    MessageHook Hook;
    HHOOK ThreadHook = nullptr;
};

// The Windows backend with the application above; everything else is the backend's own.
class THostLoopPlatform final : public platform::IPlatform {
  public:
    THostLoopPlatform();
    ~THostLoopPlatform() override;

    platform::IApplication& application() override { return *Application; }
    platform::ITimers& timers() override { return Native->timers(); }
    platform::ISystem& system() override { return Native->system(); }
    platform::IFiles& files() override { return Native->files(); }
    platform::IProfileFiles& profiles() override { return Native->profiles(); }
    platform::IFontFamilies& fontFamilies() override { return Native->fontFamilies(); }
    platform::IWindows& windows() override { return Native->windows(); }
    platform::IForms& forms() override { return Native->forms(); }
    platform::IHostScreen& screen() override { return Native->screen(); }
    platform::IShell& shell() override { return Native->shell(); }
    platform::ITextMetrics& textMetrics() override { return Native->textMetrics(); }
    platform::IMouse& mouse() override { return Native->mouse(); }
    platform::ILayeredWindows& layeredWindows() override { return Native->layeredWindows(); }
    platform::IHotKeys& hotKeys() override { return Native->hotKeys(); }
    platform::IClipboard& clipboard() override { return Native->clipboard(); }
    platform::IControlForms& controlForms() override { return Native->controlForms(); }
    platform::IAccessibility& accessibility() override { return Native->accessibility(); }

    // The backend itself, for the services that ask for it by its type (control names).
    platform::IPlatform& native() { return *Native; }

  private:
    std::unique_ptr<platform::IPlatform> Native;
    std::unique_ptr<THostLoopApplication> Application;
};

}  // namespace guide::capi
