// Windows of plain controls: a registered class whose window is a captioned, sizable top-level
// window, with STATIC, EDIT and BUTTON children in the window's font. Each child is subclassed so
// that a key pressed in it reaches the window's events first, as the form library's key preview.
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/win32/handles.h"
#include "platform/shared/anchors.h"
#include "platform/win32/callback_guard.h"
#include "platform/win32/internal.h"
#include "platform/win32/window_class.h"

namespace guide::platform::win32 {

namespace {

constexpr const char* kClassName = "VornGuideControlForm";
constexpr const char* kFormProperty = "VornGuide.ControlForm";

LRESULT CALLBACK controlFormProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
LRESULT CALLBACK controlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

struct ControlClass {
    const char* name;
    DWORD style;
    DWORD exStyle;
};

ControlClass classOf(const ControlParams& params) {
    switch (params.kind) {
        case ControlKind::Label:
            return {"STATIC", DWORD(params.rightAligned ? SS_RIGHT : SS_LEFT), 0};
        case ControlKind::Edit:
            return {"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case ControlKind::Memo:
            return {"EDIT", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                    WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    }
    return {"STATIC", SS_LEFT, 0};
}

Rect clientRectOf(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

std::wstring wideText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string toAnsi(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int size = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                          nullptr, nullptr);
    return out;
}

struct Control {
    ControlParams params;
    HWND window = nullptr;
    WNDPROC original = nullptr;
    Rect placed;
    Point designedClient;
};

class ControlForm final : public IControlForm {
  public:
    ControlForm(const ControlFormParams& params, IControlFormEvents* events)
        : class_(WindowClass::acquire(kClassName, CS_HREDRAW | CS_VREDRAW, controlFormProc)),
          events_(events),
          fontColor_(params.fontColor),
          font_(params.font) {
        const int left =
            params.centredOnScreen ? (::GetSystemMetrics(SM_CXSCREEN) - params.width) / 2 : 0;
        const int top =
            params.centredOnScreen ? (::GetSystemMetrics(SM_CYSCREEN) - params.height) / 2 : 0;
        HWND made = ::CreateWindowExA(
            0, class_->name(), params.caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left,
            top, params.width, params.height, nullptr, nullptr, moduleInstance(), this);
        if (made == nullptr) {
            throw std::runtime_error("the window could not be created (error " +
                                     std::to_string(::GetLastError()) + ")");
        }
        window_.reset(made);
        if (font_.dpi <= 0) {
            font_.dpi = 96;
        }
        makeFont();
    }

    ~ControlForm() override {
        // The children's last messages still find their original procedures here.
        window_.reset();
    }
    ControlForm(const ControlForm&) = delete;
    ControlForm& operator=(const ControlForm&) = delete;

    WindowHandle handle() const override { return toHandle(window_.get()); }

    void show() override {
        ::ShowWindow(window_.get(), SW_SHOWNORMAL);
        ::SetWindowPos(window_.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::SetForegroundWindow(window_.get());
    }
    void setEvents(IControlFormEvents* events) override { events_ = events; }

    ControlId addControl(const ControlParams& params) override {
        const auto id = static_cast<ControlId>(controls_.size() + 1);
        const ControlClass kind = classOf(params);
        HWND child = ::CreateWindowExA(
            kind.exStyle, kind.name, params.text.c_str(), WS_CHILD | WS_VISIBLE | kind.style,
            params.left, params.top, params.width, params.height, window_.get(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), moduleInstance(), nullptr);
        if (child == nullptr) {
            throw std::runtime_error("the control could not be created (error " +
                                     std::to_string(::GetLastError()) + ")");
        }
        ::SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(gdiFont_.get()), FALSE);
        const Rect client = clientRectOf(window_.get());
        Control& added = controls_.emplace_back();
        added.params = params;
        added.window = child;
        added.placed =
            Rect{params.left, params.top, params.left + params.width, params.top + params.height};
        added.designedClient = Point{client.width(), client.height()};
        ::SetPropA(child, kFormProperty, this);
        added.original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc)));
        return id;
    }

    void placeControl(ControlId id, const Box& bounds) override {
        if (Control* found = control(id)) {
            found->placed = rectOf(bounds);
            place(*found, clientRectOf(window_.get()));
        }
    }

    std::string text(ControlId id) const override {
        const Control* found = control(id);
        return found ? textOf(found->window) : std::string();
    }
    void setText(ControlId id, const std::string& text) override {
        if (const Control* found = control(id)) {
            ::SetWindowTextA(found->window, text.c_str());
        }
    }
    void appendLine(ControlId id, const std::string& line) override {
        const Control* found = control(id);
        if (!found) {
            return;
        }
        // The control counts its text in characters.
        const int end = ::GetWindowTextLengthW(found->window);
        const std::string added = end > 0 ? "\r\n" + line : line;
        ::SendMessageA(found->window, EM_SETSEL, static_cast<WPARAM>(end), end);
        ::SendMessageA(found->window, EM_REPLACESEL, FALSE,
                       reinterpret_cast<LPARAM>(added.c_str()));
    }
    void selectAll(ControlId id) override {
        if (const Control* found = control(id)) {
            ::SendMessageA(found->window, EM_SETSEL, 0, -1);
        }
    }
    // The control keeps its text in characters; the selection counts them.
    std::string selectedText(ControlId id) const override {
        const Control* found = control(id);
        if (!found) {
            return std::string();
        }
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessageA(found->window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
        const std::wstring all = wideText(found->window);
        start = std::min<DWORD>(start, static_cast<DWORD>(all.size()));
        end = std::min<DWORD>(std::max(end, start), static_cast<DWORD>(all.size()));
        return toAnsi(all.substr(start, end - start));
    }

    LRESULT onMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
            case WM_SIZE:
                layOut();
                return 0;
            case WM_DPICHANGED:
                takeDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
                return 0;
            case WM_COMMAND:
                if (HIWORD(wParam) == BN_CLICKED && lParam != 0 && events_) {
                    events_->onButtonClick(static_cast<ControlId>(LOWORD(wParam)));
                }
                return 0;
            case WM_CLOSE:
                // Closing hides the window; its owner frees it.
                ::ShowWindow(window, SW_HIDE);
                return 0;
            case WM_ERASEBKGND: {
                RECT r{};
                ::GetClientRect(window, &r);
                ::FillRect(reinterpret_cast<HDC>(wParam), &r, ::GetSysColorBrush(COLOR_BTNFACE));
                return 1;
            }
            case WM_CTLCOLORSTATIC: {
                auto dc = reinterpret_cast<HDC>(wParam);
                ::SetTextColor(dc, fontColor_);
                ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
            }
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (keyDown(wParam, lParam)) {
                    return 0;
                }
                break;
            default:
                break;
        }
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }

    LRESULT onControlMessage(HWND child, UINT msg, WPARAM wParam, LPARAM lParam) {
        const WNDPROC original = originalOf(child);
        if ((msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) && keyDown(wParam, lParam)) {
            return 0;
        }
        if (msg == WM_NCDESTROY) {
            ::SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
            ::RemovePropA(child, kFormProperty);
        }
        return original ? ::CallWindowProcA(original, child, msg, wParam, lParam)
                        : ::DefWindowProcA(child, msg, wParam, lParam);
    }

  private:
    static std::string textOf(HWND window) {
        std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    // True when the events swallowed the key.
    bool keyDown(WPARAM wParam, LPARAM lParam) {
        if (!events_) {
            return false;
        }
        auto key = static_cast<std::uint16_t>(wParam);
        events_->onKeyDown(key, keyShift(lParam));
        return key == 0;
    }

    void layOut() {
        const Rect client = clientRectOf(window_.get());
        for (const Control& placed : controls_) {
            place(placed, client);
        }
    }
    static void place(const Control& placed, const Rect& client) {
        const Rect r =
            shared::anchoredRect(placed.placed, placed.designedClient,
                                 Point{client.width(), client.height()}, placed.params.anchors);
        ::MoveWindow(placed.window, r.left, r.top, r.width(), r.height(), TRUE);
    }

    // The font's points at the DPI the window is laid out at.
    void makeFont() {
        gdiFont_.reset(::CreateFontA(-::MulDiv(font_.size, font_.dpi, 72), 0, 0, 0, FW_NORMAL,
                                     FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, font_.name.c_str()));
    }

    // The window came onto a monitor of another scale: the client area each control was placed
    // for grows with it, the controls take the font at that scale, and the window the bounds
    // the system suggests.
    void takeDpi(std::int32_t dpi, const RECT& suggested) {
        if (dpi <= 0) {
            return;
        }
        for (Control& c : controls_) {
            c.designedClient = Point{::MulDiv(c.designedClient.x, dpi, font_.dpi),
                                     ::MulDiv(c.designedClient.y, dpi, font_.dpi)};
        }
        font_.dpi = dpi;
        UniqueFont previous = std::move(gdiFont_);
        makeFont();
        for (const Control& c : controls_) {
            ::SendMessageA(c.window, WM_SETFONT, reinterpret_cast<WPARAM>(gdiFont_.get()), TRUE);
        }
        ::SetWindowPos(window_.get(), nullptr, suggested.left, suggested.top,
                       suggested.right - suggested.left, suggested.bottom - suggested.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        if (events_) {
            events_->onDpiChanged(dpi);
        }
    }

    WNDPROC originalOf(HWND child) const {
        for (const Control& c : controls_) {
            if (c.window == child) {
                return c.original;
            }
        }
        return nullptr;
    }

    Control* control(ControlId id) {
        return id >= 1 && id <= static_cast<ControlId>(controls_.size()) ? &controls_[id - 1]
                                                                         : nullptr;
    }
    const Control* control(ControlId id) const {
        return id >= 1 && id <= static_cast<ControlId>(controls_.size()) ? &controls_[id - 1]
                                                                         : nullptr;
    }

    std::shared_ptr<const WindowClass> class_;
    IControlFormEvents* events_;
    COLORREF fontColor_;
    FontSpec font_;
    UniqueFont gdiFont_;
    std::vector<Control> controls_;
    // Last, so that the window goes first, while the controls' procedures are still known.
    UniqueWindow window_;
};

LRESULT CALLBACK controlFormProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* form = boundObject<ControlForm>(window, msg, lParam);
    if (form == nullptr) {
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }
    return guarded<LRESULT>(0, [&] { return form->onMessage(window, msg, wParam, lParam); });
}

LRESULT CALLBACK controlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* form = static_cast<ControlForm*>(::GetPropA(window, kFormProperty));
    if (form == nullptr) {
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }
    return guarded<LRESULT>(0, [&] { return form->onControlMessage(window, msg, wParam, lParam); });
}

class ControlForms final : public IControlForms {
  public:
    std::unique_ptr<IControlForm> createControlForm(const ControlFormParams& params,
                                                    IControlFormEvents* events) override {
        return std::make_unique<ControlForm>(params, events);
    }
};

}  // namespace

std::unique_ptr<IControlForms> createControlForms() {
    return std::make_unique<ControlForms>();
}

}  // namespace guide::platform::win32
