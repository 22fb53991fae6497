// The application object: its own hidden window, the hidden main form, the message loop with the
// application-wide hook, terminate and process-messages.
#include <windows.h>

#include <stdexcept>

#include "platform/os/win32/handles.h"
#include "platform/win32/callback_guard.h"
#include "platform/win32/internal.h"
#include "platform/win32/window_class.h"

namespace guide::platform::win32 {

namespace {

constexpr const char* kApplicationClass = "VornGuideApplication";
constexpr const char* kMainFormClass = "VornGuideMainForm";

class Application;

LRESULT CALLBACK applicationProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

// A shown top-level window that has a taskbar button: an application window, or one without an
// owner that is no tool window.
bool showsOnTaskbar(HWND window) {
    if (!::IsWindowVisible(window)) {
        return false;
    }
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
    if (exStyle & WS_EX_APPWINDOW) {
        return true;
    }
    return ::GetWindow(window, GW_OWNER) == nullptr && !(exStyle & WS_EX_TOOLWINDOW);
}

struct TaskbarSearch {
    DWORD process = ::GetCurrentProcessId();
    bool any = false;
    bool allMinimized = true;
};

BOOL CALLBACK noteTaskbarWindow(HWND window, LPARAM context) noexcept {
    auto& search = *reinterpret_cast<TaskbarSearch*>(context);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search.process && showsOnTaskbar(window)) {
        search.any = true;
        search.allMinimized = search.allMinimized && ::IsIconic(window);
    }
    return TRUE;
}

bool allTaskbarWindowsMinimized() {
    TaskbarSearch search;
    ::EnumWindows(noteTaskbarWindow, reinterpret_cast<LPARAM>(&search));
    return search.any && search.allMinimized;
}

class Application final : public IApplication {
  public:
    ~Application() override {
        if (window_) {
            ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
        }
        // The quit request belongs to this application; the thread's queue outlives it.
        if (quitPending_) {
            MSG quit{};
            ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        }
    }

    void initialize() override {
        if (window_) {
            return;
        }
        appClass_ = WindowClass::acquire(kApplicationClass, 0, applicationProc);
        // WS_POPUP without a caption or sizing frame: the system then adds no edge bits to the
        // extended style, which start-up sets to exactly WS_EX_TOOLWINDOW.
        window_.reset(::CreateWindowExA(0, kApplicationClass, "", WS_POPUP | WS_CLIPSIBLINGS, 0, 0,
                                        0, 0, nullptr, nullptr, moduleInstance(), this));
        if (!window_) {
            throw std::runtime_error("the application window could not be created");
        }
    }

    WindowHandle handle() const override { return toHandle(window_.get()); }

    void createHiddenMainForm() override {
        if (mainForm_) {
            return;
        }
        mainFormClass_ = WindowClass::acquire(kMainFormClass, 0, ::DefWindowProcA);
        mainForm_.reset(::CreateWindowExA(0, kMainFormClass, "", WS_POPUP, 0, 0, 0, 0,
                                          window_.get(), nullptr, moduleInstance(), nullptr));
        if (!mainForm_) {
            throw std::runtime_error("the main form could not be created");
        }
    }

    void run() override {
        MSG message{};
        while (!terminated_) {
            const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
            if (got == 0 || got == -1) {
                quitPending_ = quitPending_ && got != 0;
                terminated_ = true;
                break;
            }
            dispatch(message);
        }
    }

    void terminate() override {
        if (!terminated_) {
            terminated_ = true;
            quitPending_ = true;
            ::PostQuitMessage(0);
        }
    }

    void processMessages() override {
        MSG message{};
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitPending_ = false;
                terminated_ = true;
                break;
            }
            dispatch(message);
        }
    }

    void bringToFront() override {
        HWND owner = window_.get();
        if (owner == nullptr) {
            return;
        }
        HWND popup = ::GetLastActivePopup(owner);
        HWND target = (popup != nullptr && ::IsWindowVisible(popup)) ? popup : owner;
        ::BringWindowToTop(target);
        ::SetForegroundWindow(target);
    }

    // The form library minimises its own window with the application. A host without it is
    // minimised when every window of it that the taskbar shows is.
    bool isMinimized() const override {
        return (window_ && ::IsIconic(window_.get())) || allTaskbarWindowsMinimized();
    }

    void setMessageHook(MessageHook hook) override { hook_ = std::move(hook); }

    // Log-off or shutdown: the loop ends, so that start-up can release what it holds.
    LRESULT onOwnMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
            case WM_QUERYENDSESSION:
                return TRUE;
            case WM_ENDSESSION:
                if (wParam) {
                    terminate();
                }
                return 0;
            case WM_CLOSE:
                terminate();
                return 0;
            default:
                return ::DefWindowProcA(window, msg, wParam, lParam);
        }
    }

  private:
    void dispatch(MSG& message) {
        bool handled = false;
        if (hook_) {
            // The hook may remove itself while it runs.
            MessageHook hook = hook_;
            Message seen = toMessage(message.hwnd, message.message, message.wParam, message.lParam);
            handled = hook(seen);
        }
        if (!handled) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        rethrowPending();
    }

    std::shared_ptr<const WindowClass> appClass_;
    std::shared_ptr<const WindowClass> mainFormClass_;
    UniqueWindow window_;
    UniqueWindow mainForm_;
    MessageHook hook_;
    bool terminated_ = false;
    bool quitPending_ = false;  // terminate() posted WM_QUIT and no loop has taken it yet
};

LRESULT CALLBACK applicationProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* app = boundObject<Application>(window, msg, lParam);
    if (app == nullptr) {
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }
    return guarded<LRESULT>(0, [&] { return app->onOwnMessage(window, msg, wParam, lParam); });
}

}  // namespace

std::unique_ptr<IApplication> createApplication() {
    return std::make_unique<Application>();
}

}  // namespace guide::platform::win32
