#include "capi/host_loop.h"

#include "platform/win32/backend.h"

namespace guide::capi {

namespace {
// One platform at a time, on one thread: the hook procedure finds its application here.
THostLoopApplication* hookedApplication = nullptr;
}  // namespace

THostLoopApplication::~THostLoopApplication() {
    unhook();
}

void THostLoopApplication::setMessageHook(MessageHook hook) {
    Hook = std::move(hook);
    if (!Hook) {
        unhook();
        return;
    }
    if (ThreadHook == nullptr) {
        ThreadHook =
            ::SetWindowsHookExA(WH_GETMESSAGE, onGetMessage, nullptr, ::GetCurrentThreadId());
        hookedApplication = this;
    }
}

void THostLoopApplication::unhook() {
    if (ThreadHook != nullptr) {
        ::UnhookWindowsHookEx(ThreadHook);
        ThreadHook = nullptr;
    }
    if (hookedApplication == this) {
        hookedApplication = nullptr;
    }
}

LRESULT CALLBACK THostLoopApplication::onGetMessage(int code, WPARAM wParam,
                                                    LPARAM lParam) noexcept {
    // Only a message taken from the queue counts; a peek that leaves it there comes again.
    THostLoopApplication* application = hookedApplication;
    if (code == HC_ACTION && wParam == PM_REMOVE && application && application->Hook) {
        auto& taken = *reinterpret_cast<MSG*>(lParam);
        try {
            // The hook may remove itself while it runs.
            MessageHook hook = application->Hook;
            platform::Message seen{reinterpret_cast<platform::WindowHandle>(taken.hwnd),
                                   taken.message, static_cast<std::uintptr_t>(taken.wParam),
                                   static_cast<std::intptr_t>(taken.lParam), 0};
            if (hook(seen)) {
                taken.message = WM_NULL;
            }
        } catch (...) {
            // Nothing may unwind into the host's loop; the message goes on unchanged.
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

THostLoopPlatform::THostLoopPlatform()
    : Native(platform::win32::createPlatform()),
      Application(std::make_unique<THostLoopApplication>(Native->application())) {}

// The hook goes before the backend whose application it wraps.
THostLoopPlatform::~THostLoopPlatform() {
    Application.reset();
}

}  // namespace guide::capi
