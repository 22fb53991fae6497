// The host screen: every top-level window of this process as a host form, its child windows as
// host controls. Names are given by the host (setControlName), since native windows carry none.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/backend.h"
#include "platform/win32/callback_guard.h"
#include "platform/win32/internal.h"

namespace guide::platform::win32 {

namespace {

constexpr const char* kAdapterProperty = "VornGuide.HostWindow";

// A host form's procedure reads the WINDOWPOS of WM_WINDOWPOSCHANGING through lParam as ours.
static_assert(sizeof(WindowPos) == sizeof(WINDOWPOS));
static_assert(offsetof(WindowPos, insertAfter) == offsetof(WINDOWPOS, hwndInsertAfter));
static_assert(offsetof(WindowPos, x) == offsetof(WINDOWPOS, x));
static_assert(offsetof(WindowPos, cy) == offsetof(WINDOWPOS, cy));
static_assert(offsetof(WindowPos, flags) == offsetof(WINDOWPOS, flags));

class HostScreen;

// The procedure a window had before we hooked it, as windowProc() hands it out: callable by
// whoever saved it, and recognised when it is given back.
struct OriginalProcedure {
    WNDPROC proc;
    void operator()(Message& message) const {
        message.result = ::CallWindowProcA(proc, toHwnd(message.window), message.msg,
                                           static_cast<WPARAM>(message.wParam),
                                           static_cast<LPARAM>(message.lParam));
    }
};

LRESULT CALLBACK hostSubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

std::string classNameOf(HWND window) {
    char buffer[256] = {};
    const int length = ::GetClassNameA(window, buffer, sizeof(buffer));
    return std::string(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

// A native window as the engine sees a host form or control.
class HostWindow final : public IHostForm {
  public:
    HostWindow(HWND window, HostScreen& screen) : window_(window), screen_(screen) {}
    ~HostWindow() override { unsubclass(); }
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    std::string name() const override;
    std::string className() const override { return classNameOf(window_); }
    std::int32_t left() const override { return placement().left; }
    std::int32_t top() const override { return placement().top; }
    std::int32_t width() const override { return placement().width(); }
    std::int32_t height() const override { return placement().height(); }
    Point clientToScreen(Point client) const override {
        POINT p{client.x, client.y};
        ::ClientToScreen(window_, &p);
        return Point{p.x, p.y};
    }
    WindowHandle nativeWindow() const override { return toHandle(window_); }
    std::vector<IHostControl*> children() const override;
    bool visible() const override { return ::IsWindowVisible(window_) != 0; }

    WindowProc windowProc() const override {
        const_cast<HostWindow*>(this)->subclass();
        if (proc_) {
            return proc_;
        }
        return OriginalProcedure{original_};
    }
    void setWindowProc(WindowProc proc) override {
        subclass();
        // The window's own procedure given back: the window gets it back itself, so that nothing
        // of ours stays between the system and the form.
        const auto* original = proc.target<OriginalProcedure>();
        if (original != nullptr && original->proc == original_) {
            proc_ = {};
            unsubclassWhenUnused();
            return;
        }
        proc_ = std::move(proc);
    }
    void addFreeNotification(IFreeNotificationSink& sink) override {
        subclass();
        if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) {
            sinks_.push_back(&sink);
        }
    }
    void removeFreeNotification(IFreeNotificationSink& sink) override {
        sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end());
        unsubclassWhenUnused();
    }

    LRESULT onMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Told of its end, a sink may give the window its own procedure back, which takes ours
        // off the window; this message still goes on to that procedure.
        const WNDPROC original = original_;
        if (msg == WM_DESTROY) {
            notifyFreed();
        }
        LRESULT result = 0;
        if (proc_) {
            // The procedure may replace itself while it runs.
            WindowProc proc = proc_;
            Message message = toMessage(window, msg, wParam, lParam);
            proc(message);
            result = message.result;
        } else {
            result = ::CallWindowProcA(original, window, msg, wParam, lParam);
        }
        if (msg == WM_NCDESTROY) {
            unsubclass();
        }
        return result;
    }

  private:
    // Left, top, right, bottom in the parent's client coordinates (the screen's for a form).
    Rect placement() const {
        RECT r{};
        ::GetWindowRect(window_, &r);
        HWND parent =
            (::GetWindowLongA(window_, GWL_STYLE) & WS_CHILD) ? ::GetParent(window_) : nullptr;
        if (parent != nullptr) {
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        }
        return Rect{r.left, r.top, r.right, r.bottom};
    }

    void subclass() {
        if (original_ != nullptr || !::IsWindow(window_)) {
            return;
        }
        ::SetPropA(window_, kAdapterProperty, this);
        original_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hostSubclassProc)));
    }

    // Nothing of ours needs the window's messages any more.
    void unsubclassWhenUnused() {
        if (!proc_ && sinks_.empty()) {
            unsubclass();
        }
    }

    void unsubclass() {
        if (original_ == nullptr) {
            return;
        }
        // Someone hooked the window after us: leave their chain alone, it still calls ours.
        if (::GetWindowLongPtrA(window_, GWLP_WNDPROC) ==
            reinterpret_cast<LONG_PTR>(hostSubclassProc)) {
            ::SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
            ::RemovePropA(window_, kAdapterProperty);
            original_ = nullptr;
        }
    }

    // As the form library does, the form drops its notifications as it tells them.
    void notifyFreed() {
        const std::vector<IFreeNotificationSink*> sinks = std::move(sinks_);
        sinks_.clear();
        for (IFreeNotificationSink* sink : sinks) {
            sink->onFormFreed(*this);
        }
    }

    HWND window_;
    HostScreen& screen_;
    WNDPROC original_ = nullptr;
    WindowProc proc_;
    std::vector<IFreeNotificationSink*> sinks_;
};

LRESULT CALLBACK hostSubclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* adapter = static_cast<HostWindow*>(::GetPropA(window, kAdapterProperty));
    if (adapter == nullptr) {
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }
    return guarded<LRESULT>(0, [&] { return adapter->onMessage(window, msg, wParam, lParam); });
}

bool isOwnHelperWindow(HWND window) {
    const std::string name = classNameOf(window);
    return name == "VornGuideApplication" || name == "IME" || name == "MSCTFIME UI";
}

class HostScreen final : public IHostScreen {
  public:
    std::vector<IHostForm*> forms() const override {
        forgetDeadNames();
        FormSearch search{this, ::GetCurrentProcessId(), {}};
        ::EnumWindows(collectForm, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Native windows know no main form: the host's first named form that is still a top-level
    // window of this process stands for it, as the first form a host makes is its main form.
    IHostForm* mainForm() const override {
        forgetDeadNames();
        HWND first = nullptr;
        std::uint64_t firstOrder = 0;
        for (const auto& [window, order] : nameOrder_) {
            if (isOwnTopLevel(window) && (first == nullptr || order < firstOrder)) {
                first = window;
                firstOrder = order;
            }
        }
        return first ? &adapterOf(first) : nullptr;
    }

    HostWindow& adapterOf(HWND window) const {
        std::unique_ptr<HostWindow>& slot = adapters_[window];
        if (!slot) {
            slot = std::make_unique<HostWindow>(window, const_cast<HostScreen&>(*this));
        }
        return *slot;
    }

    std::string nameOf(HWND window) const {
        auto found = names_.find(window);
        return found == names_.end() ? std::string() : found->second;
    }

    void setName(HWND window, std::string name) {
        forgetDeadNames();
        names_[window] = std::move(name);
        nameOrder_.try_emplace(window, nextNameOrder_++);
    }

  private:
    // A handle of a destroyed window may come back for a new one, which must not inherit the name.
    void forgetDeadNames() const {
        std::erase_if(names_, [](const auto& entry) { return !::IsWindow(entry.first); });
        std::erase_if(nameOrder_, [](const auto& entry) { return !::IsWindow(entry.first); });
    }

    static bool isOwnTopLevel(HWND window) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        return process == ::GetCurrentProcessId() &&
               ::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow();
    }

    struct FormSearch {
        const HostScreen* screen;
        DWORD process;
        std::vector<IHostForm*> found;
    };

    static BOOL CALLBACK collectForm(HWND window, LPARAM context) noexcept {
        auto& search = *reinterpret_cast<FormSearch*>(context);
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == search.process && !isOwnHelperWindow(window)) {
            guarded<int>(0, [&] {
                search.found.push_back(&search.screen->adapterOf(window));
                return 0;
            });
        }
        return TRUE;
    }

    mutable std::map<HWND, std::unique_ptr<HostWindow>> adapters_;
    mutable std::map<HWND, std::string> names_;
    // When each window was first named, for the main form.
    mutable std::map<HWND, std::uint64_t> nameOrder_;
    std::uint64_t nextNameOrder_ = 0;
};

std::string HostWindow::name() const {
    return screen_.nameOf(window_);
}

std::vector<IHostControl*> HostWindow::children() const {
    std::vector<IHostControl*> found;
    for (HWND child = ::GetWindow(window_, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        found.push_back(&screen_.adapterOf(child));
    }
    return found;
}

}  // namespace

std::unique_ptr<IHostScreen> createHostScreen() {
    return std::make_unique<HostScreen>();
}

bool setControlName(IPlatform& platform, WindowHandle window, std::string name) {
    auto* screen = dynamic_cast<HostScreen*>(&platform.screen());
    if (screen == nullptr || !::IsWindow(toHwnd(window))) {
        return false;
    }
    screen->setName(toHwnd(window), std::move(name));
    return true;
}

}  // namespace guide::platform::win32
