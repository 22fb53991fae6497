#include "platform/sim/backend.h"

namespace guide::platform::sim {

namespace {

// A form of ours in the simulated tree. Its messages go to its events: WM_WINDOWPOSCHANGING
// as onWindowPosChanging (lParam points at the WindowPos), everything else to onMessage.
class SimForm : public IForm {
  public:
    SimForm(SimDesktop& desktop, const FormParams& params, IFormEvents* events, IInputEvents* input)
        : desktop_(desktop), events_(events) {
        handle_ = desktop_.createWindow("TNavigationForm");
        SimWindow& window = *desktop_.window(handle_);
        window.style = params.style & ~style::kVisible;  // made hidden whatever the style asks
        window.exStyle = params.exStyle;
        window.classStyle = params.classStyle;
        window.owner = desktop_.window(params.owner) ? params.owner : kNoWindow;
        window.input = input;
        window.receiver = [this](Message& message) { receive(message); };
    }
    ~SimForm() override {
        desktop_.calls.record("form.destroy", {n(handle_)});
        // No message of the dying window reaches the events, which are being torn down too.
        if (SimWindow* window = desktop_.window(handle_)) {
            window->receiver = nullptr;
            window->input = nullptr;
        }
        desktop_.destroyWindow(handle_);
    }
    SimForm(const SimForm&) = delete;
    SimForm& operator=(const SimForm&) = delete;

    WindowHandle handle() const override { return handle_; }
    void show() override {
        desktop_.calls.record("form.show", {n(handle_)});
        if (showing()) {
            return;
        }
        // As ShowWindow: the window is on screen before the form hears of it.
        desktop_.setWindowPos(
            WindowPos{handle_, z::kTop, 0, 0, 0, 0, swp::kNoMove | swp::kNoSize | kShowWindowFlag});
        if (events_) {
            events_->onShow();
        }
    }
    void hide() override {
        desktop_.calls.record("form.hide", {n(handle_)});
        if (!showing()) {
            return;
        }
        desktop_.setWindowPos(WindowPos{
            handle_, kNoWindow, 0, 0, 0, 0,
            swp::kNoMove | swp::kNoSize | swp::kNoZOrder | swp::kNoActivate | kHideWindowFlag});
        desktop_.setVisible(handle_, false);
    }
    bool showing() const override {
        const SimWindow* window = desktop_.window(handle_);
        return window && window->visible;
    }
    void setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                   std::int32_t height) override {
        desktop_.calls.record("form.setBounds", {n(handle_), left, top, width, height});
        desktop_.setWindowPos(WindowPos{handle_, kNoWindow, left, top, width, height,
                                        swp::kNoZOrder | swp::kNoActivate});
    }
    void bringToFront() override {
        desktop_.calls.record("form.bringToFront", {n(handle_)});
        desktop_.setWindowPos(WindowPos{handle_, z::kTop, 0, 0, 0, 0, swp::kNoMove | swp::kNoSize});
    }

  private:
    void receive(Message& message) {
        if (!events_) {
            return;
        }
        if (message.msg == msg::kWindowPosChanging && message.lParam != 0) {
            events_->onWindowPosChanging(*reinterpret_cast<WindowPos*>(message.lParam));
            return;
        }
        events_->onMessage(message);
    }

    SimDesktop& desktop_;
    IFormEvents* events_;
    WindowHandle handle_ = kNoWindow;
};

}  // namespace

std::unique_ptr<IForm> SimForms::createForm(const FormParams& params, IFormEvents* events,
                                            IInputEvents* input) {
    auto form = std::make_unique<SimForm>(desktop_, params, events, input);
    desktop_.calls.record("forms.createForm", {n(form->handle()), params.style, params.exStyle,
                                               params.classStyle, n(params.owner)});
    return form;
}

}  // namespace guide::platform::sim
