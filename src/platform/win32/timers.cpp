// Message-queue timers: SetTimer on a hidden message-only window, so they fire from the message
// loop of the user-interface thread, as the form library's timers do.
#include <windows.h>

#include <map>
#include <stdexcept>

#include "platform/os/win32/handles.h"
#include "platform/win32/callback_guard.h"
#include "platform/win32/internal.h"
#include "platform/win32/window_class.h"

namespace guide::platform::win32 {

namespace {

constexpr const char* kTimerClass = "VornGuideTimers";

class Timer;

// The window that receives WM_TIMER for every timer of one ITimers; shared by the timers, so it
// lives as long as the last of them.
class TimerWindow {
  public:
    TimerWindow();
    ~TimerWindow() { ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0); }

    HWND window() const { return window_.get(); }
    UINT_PTR add(Timer& timer) {
        const UINT_PTR id = nextId_++;
        timers_[id] = &timer;
        return id;
    }
    void remove(UINT_PTR id) { timers_.erase(id); }
    void fire(UINT_PTR id);

  private:
    std::shared_ptr<const WindowClass> class_;
    UniqueWindow window_;
    std::map<UINT_PTR, Timer*> timers_;
    UINT_PTR nextId_ = 1;
};

LRESULT CALLBACK timerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    auto* owner = boundObject<TimerWindow>(window, msg, lParam);
    if (msg == WM_TIMER) {
        if (owner != nullptr) {
            return guarded<LRESULT>(0, [&] {
                owner->fire(static_cast<UINT_PTR>(wParam));
                return LRESULT{0};
            });
        }
        return 0;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

TimerWindow::TimerWindow() : class_(WindowClass::acquire(kTimerClass, 0, timerProc)) {
    window_.reset(::CreateWindowExA(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    moduleInstance(), this));
    if (!window_) {
        throw std::runtime_error("the timer window could not be created");
    }
}

class Timer final : public ITimer {
  public:
    explicit Timer(std::shared_ptr<TimerWindow> owner) : owner_(std::move(owner)) {
        id_ = owner_->add(*this);
    }
    ~Timer() override {
        stop();
        owner_->remove(id_);
    }

    void setInterval(std::uint32_t milliseconds) override {
        if (interval_ != milliseconds) {
            interval_ = milliseconds;
            restart();
        }
    }
    std::uint32_t interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        if (enabled_ != enabled) {
            enabled_ = enabled;
            restart();
        }
    }
    bool enabled() const override { return enabled_; }
    void setOnTimer(std::function<void()> handler) override {
        handler_ = std::move(handler);
        restart();
    }

    void fire() {
        if (!running_) {
            return;
        }
        // The handler may free this timer or replace its handler while it runs.
        std::function<void()> handler = handler_;
        handler();
    }

  private:
    // As the form library does: the system timer runs only while enabled, with an interval and a
    // handler; a change of any of them starts the interval anew, a value set again changes nothing.
    void restart() {
        stop();
        if (enabled_ && interval_ > 0 && handler_) {
            running_ = ::SetTimer(owner_->window(), id_, interval_, nullptr) != 0;
            if (!running_) {
                throw std::runtime_error("SetTimer failed");
            }
        }
    }
    void stop() {
        if (running_) {
            ::KillTimer(owner_->window(), id_);
            running_ = false;
        }
    }

    std::shared_ptr<TimerWindow> owner_;
    UINT_PTR id_ = 0;
    std::uint32_t interval_ = 1000;
    bool enabled_ = false;
    bool running_ = false;
    std::function<void()> handler_;
};

void TimerWindow::fire(UINT_PTR id) {
    auto found = timers_.find(id);
    if (found != timers_.end()) {
        found->second->fire();
    }
}

class Timers final : public ITimers {
  public:
    std::unique_ptr<ITimer> createTimer() override {
        if (!window_) {
            window_ = std::make_shared<TimerWindow>();
        }
        return std::make_unique<Timer>(window_);
    }

  private:
    std::shared_ptr<TimerWindow> window_;
};

}  // namespace

std::unique_ptr<ITimers> createTimers() {
    return std::make_unique<Timers>();
}

}  // namespace guide::platform::win32
