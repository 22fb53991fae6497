// The forms this program creates (the overlay and its helpers): a registered class per class
// style, borderless popups created hidden, each bound to its C++ object at WM_NCCREATE.
#include <windows.h>

#include <stdexcept>
#include <string>

#include "platform/os/win32/handles.h"
#include "platform/win32/callback_guard.h"
#include "platform/win32/internal.h"
#include "platform/win32/owner_order.h"
#include "platform/win32/top_level_answers.h"
#include "platform/win32/window_class.h"

namespace guide::platform::win32 {

namespace {

LRESULT CALLBACK formProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

std::string formClassName(std::uint32_t classStyle) {
    if (classStyle == style::kClassSaveBits) {
        return "VornGuideForm";
    }
    return "VornGuideForm." + std::to_string(classStyle);
}

Point pointOf(LPARAM lParam) {
    return Point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool keyIsDown(int virtualKey) {
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

// The form library's shift state of a mouse message: buttons and keys from wParam, Alt asked.
std::uint32_t mouseShift(WPARAM wParam) {
    std::uint32_t shiftState = 0;
    if (wParam & MK_SHIFT)
        shiftState |= shift::kShift;
    if (wParam & MK_CONTROL)
        shiftState |= shift::kCtrl;
    if (wParam & MK_LBUTTON)
        shiftState |= shift::kLeft;
    if (wParam & MK_RBUTTON)
        shiftState |= shift::kRight;
    if (wParam & MK_MBUTTON)
        shiftState |= shift::kMiddle;
    if (keyIsDown(VK_MENU))
        shiftState |= shift::kAlt;
    return shiftState;
}

WindowPos fromWindowPos(const WINDOWPOS& pos) {
    return WindowPos{
        toHandle(pos.hwnd), toHandle(pos.hwndInsertAfter), pos.x, pos.y, pos.cx, pos.cy, pos.flags};
}

void toWindowPos(const WindowPos& from, WINDOWPOS& pos) {
    pos.hwndInsertAfter = keptAboveOwner(pos.hwnd, toHwnd(from.insertAfter));
    pos.x = from.x;
    pos.y = from.y;
    pos.cx = from.cx;
    pos.cy = from.cy;
    pos.flags = from.flags;
}

class Form final : public IForm {
  public:
    Form(const FormParams& params, IFormEvents* events, IInputEvents* input)
        : class_(
              WindowClass::acquire(formClassName(params.classStyle), params.classStyle, formProc)),
          events_(events),
          input_(input) {
        // Created hidden: WS_VISIBLE is never passed on.
        const DWORD windowStyle = params.style & ~static_cast<DWORD>(WS_VISIBLE);
        HWND made = ::CreateWindowExA(params.exStyle, class_->name(), "", windowStyle, 0, 0, 0, 0,
                                      toHwnd(params.owner), nullptr, moduleInstance(), this);
        if (made == nullptr) {
            throw std::runtime_error("the form could not be created (error " +
                                     std::to_string(::GetLastError()) + ")");
        }
        window_.reset(made);
    }

    ~Form() override {
        // No message of the dying window may reach the events, which are being torn down too.
        if (window_) {
            ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
        }
    }

    WindowHandle handle() const override { return toHandle(window_.get()); }

    void show() override {
        if (showing()) {
            return;
        }
        // The style may have gained WS_EX_NOACTIVATE after creation, as the overlay's does.
        const auto exStyle = static_cast<DWORD>(::GetWindowLongA(window_.get(), GWL_EXSTYLE));
        ::ShowWindow(window_.get(), (exStyle & WS_EX_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOWNORMAL);
        if (events_)
            events_->onShow();
    }

    void hide() override {
        if (!showing()) {
            return;
        }
        ::ShowWindow(window_.get(), SW_HIDE);
    }

    bool showing() const override { return ::IsWindowVisible(window_.get()) != 0; }

    void setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height) override {
        placeWindow(window_.get(), left, top, width, height);
    }

    void bringToFront() override {
        ::SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    LRESULT onMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_NCDESTROY) {
            // Destroyed from outside (its owner took it along): the form lets its window go, so
            // that it never touches the handle again, which the system may give another window.
            (void)window_.release();
            return ::DefWindowProcA(window, msg, wParam, lParam);
        }
        if (msg == WM_WINDOWPOSCHANGING) {
            if (events_ && lParam != 0) {
                auto& pos = *reinterpret_cast<WINDOWPOS*>(lParam);
                WindowPos seen = fromWindowPos(pos);
                events_->onWindowPosChanging(seen);
                toWindowPos(seen, pos);
            }
            return ::DefWindowProcA(window, msg, wParam, lParam);
        }
        if (events_) {
            Message message = toMessage(window, msg, wParam, lParam);
            if (events_->onMessage(message)) {
                return message.result;
            }
        }
        if (input_ && onInput(window, msg, wParam, lParam)) {
            return 0;
        }
        LRESULT answer = 0;
        if (answeredAsTopLevel(window, msg, wParam, lParam, answer)) {
            return answer;
        }
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }

  private:
    // True when the key was swallowed; mouse messages go on to the default handling.
    bool onInput(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
            case WM_LBUTTONDOWN:
                return mouseDown(window, MouseButton::Left, wParam, lParam);
            case WM_RBUTTONDOWN:
                return mouseDown(window, MouseButton::Right, wParam, lParam);
            case WM_MBUTTONDOWN:
                return mouseDown(window, MouseButton::Middle, wParam, lParam);
            case WM_LBUTTONUP:
                return mouseUp(MouseButton::Left, wParam, lParam);
            case WM_RBUTTONUP:
                return mouseUp(MouseButton::Right, wParam, lParam);
            case WM_MBUTTONUP:
                return mouseUp(MouseButton::Middle, wParam, lParam);
            case WM_MOUSEMOVE:
                input_->onMouseMove(mouseShift(wParam), pointOf(lParam));
                return false;
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN: {
                auto key = static_cast<std::uint16_t>(wParam);
                input_->onKeyDown(key, keyShift(lParam));
                return key == 0;
            }
            default:
                return false;
        }
    }

    // As the form library's forms do, a press captures the mouse until the button is released,
    // so the release reaches the form that saw the press.
    bool mouseDown(HWND window, MouseButton button, WPARAM wParam, LPARAM lParam) {
        ::SetCapture(window);
        input_->onMouseDown(button, mouseShift(wParam), pointOf(lParam));
        return false;
    }
    bool mouseUp(MouseButton button, WPARAM wParam, LPARAM lParam) {
        if (::GetCapture() == window_.get()) {
            ::ReleaseCapture();
        }
        input_->onMouseUp(button, mouseShift(wParam), pointOf(lParam));
        return false;
    }

    std::shared_ptr<const WindowClass> class_;
    IFormEvents* events_;
    IInputEvents* input_;
    UniqueWindow window_;
};

LRESULT CALLBACK formProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* form = boundObject<Form>(window, msg, lParam);
    if (form == nullptr) {
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }
    return guarded<LRESULT>(0, [&] { return form->onMessage(window, msg, wParam, lParam); });
}

class Forms final : public IForms {
  public:
    std::unique_ptr<IForm> createForm(const FormParams& params, IFormEvents* events,
                                      IInputEvents* input) override {
        return std::make_unique<Form>(params, events, input);
    }
};

}  // namespace

std::uint32_t keyShift(LPARAM lParam) {
    std::uint32_t shiftState = 0;
    if (keyIsDown(VK_SHIFT))
        shiftState |= shift::kShift;
    if (keyIsDown(VK_CONTROL))
        shiftState |= shift::kCtrl;
    if (keyIsDown(VK_MENU) || (lParam & (1 << 29)))
        shiftState |= shift::kAlt;
    return shiftState;
}

std::unique_ptr<IForms> createForms() {
    return std::make_unique<Forms>();
}

}  // namespace guide::platform::win32
