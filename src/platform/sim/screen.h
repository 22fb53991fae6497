// Simulated host forms and controls: named, classed windows of the simulated desktop with
// bounds, children, a replaceable window procedure and free notification, as a host
// application in the same process would hand them over.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sim/desktop.h"

namespace guide::platform::sim {

class SimHostControl;

// What forms and controls share: a window of their own in the tree, and child controls.
template <class Interface>
class SimControlBase : public Interface {
  public:
    SimControlBase(SimDesktop& desktop, std::string name, std::string className,
                   WindowHandle parent, Rect screenRect);
    // The control's procedure belongs to the object going now: the window is told nothing.
    ~SimControlBase() override {
        if (SimWindow* window = desktop_.window(handle_)) {
            window->receiver = nullptr;
        }
        desktop_.destroyWindow(handle_);
    }
    SimControlBase(const SimControlBase&) = delete;
    SimControlBase& operator=(const SimControlBase&) = delete;

    std::string name() const override { return name_; }
    std::string className() const override { return className_; }
    std::int32_t left() const override;
    std::int32_t top() const override;
    std::int32_t width() const override { return rect().width(); }
    std::int32_t height() const override { return rect().height(); }
    Point clientToScreen(Point client) const override {
        return Point{rect().left + client.x, rect().top + client.y};
    }
    WindowHandle nativeWindow() const override { return handle_; }
    std::vector<IHostControl*> children() const override;
    bool visible() const override;

    // A child control at left, top (relative to this one) of the given size; owned by this one.
    SimHostControl& addControl(const std::string& name, const std::string& className,
                               std::int32_t left, std::int32_t top, std::int32_t width,
                               std::int32_t height);
    void setVisible(bool visible) { desktop_.setVisible(handle_, visible); }

  protected:
    Rect rect() const { return desktop_.window(handle_)->rect; }
    SimDesktop& desktop_;

  private:
    std::string name_;
    std::string className_;
    WindowHandle handle_;
    std::vector<std::unique_ptr<SimHostControl>> children_;
};

class SimHostControl : public SimControlBase<IHostControl> {
  public:
    using SimControlBase::SimControlBase;
};

// A host form: a top-level window whose messages go through its replaceable window procedure.
// The form's own procedure records what it was given (receivedMessages).
class SimHostForm : public SimControlBase<IHostForm> {
  public:
    SimHostForm(SimDesktop& desktop, std::string name, std::string className, Rect screenRect);
    ~SimHostForm() override;

    WindowProc windowProc() const override { return proc_; }
    void setWindowProc(WindowProc proc) override;
    void addFreeNotification(IFreeNotificationSink& sink) override;
    void removeFreeNotification(IFreeNotificationSink& sink) override;

    // The form's own procedure (the one it had before anybody replaced it).
    WindowProc ownWindowProc();
    const std::vector<Message>& receivedMessages() const { return received_; }
    const std::vector<IFreeNotificationSink*>& freeNotificationSinks() const { return sinks_; }
    // Moves and sizes the form as a user would: the procedure sees WM_WINDOWPOSCHANGING first.
    void moveTo(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Tells every free-notification sink that the form is going away (the form library does this
    // in the form's destructor, so the destructor calls it too).
    void notifyFreed();

  private:
    WindowProc proc_;
    std::vector<Message> received_;
    std::vector<IFreeNotificationSink*> sinks_;
    bool notified_ = false;
};

// The form library's screen: the host forms of the simulated application, in creation order.
class SimHostScreen : public IHostScreen {
  public:
    explicit SimHostScreen(SimDesktop& desktop) : desktop_(desktop) {}
    std::vector<IHostForm*> forms() const override;
    // As in the form library, the first form made is the main form while it lives.
    IHostForm* mainForm() const override;

    SimHostForm& addForm(const std::string& name, const std::string& className, std::int32_t left,
                         std::int32_t top, std::int32_t width, std::int32_t height);
    // Frees the form as the form library would: free notifications first, then the window.
    void freeForm(SimHostForm& form);

  private:
    SimDesktop& desktop_;
    std::vector<std::unique_ptr<SimHostForm>> forms_;
};

}  // namespace guide::platform::sim
