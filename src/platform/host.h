// The host application's forms and controls, as the engine inspects them: names, class names,
// bounds, native windows, children, client-to-screen, free notification and the window procedure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace guide::platform {

class IHostControl {
  public:
    virtual ~IHostControl() = default;
    virtual std::string name() const = 0;
    virtual std::string className() const = 0;
    // Left, top, width, height; relative to the parent's client area (screen for a form).
    virtual std::int32_t left() const = 0;
    virtual std::int32_t top() const = 0;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    virtual Point clientToScreen(Point client) const = 0;
    virtual WindowHandle nativeWindow() const = 0;
    virtual std::vector<IHostControl*> children() const = 0;
    virtual bool visible() const = 0;
};

// Told when a host form is being freed (the form library's free notification).
class IFreeNotificationSink {
  public:
    virtual ~IFreeNotificationSink() = default;
    virtual void onFormFreed(class IHostForm& form) = 0;
};

class IHostForm : public IHostControl {
  public:
    // The window procedure as the form library keeps it: replaceable, and callable by whoever
    // replaced it (the saved procedure of a hook).
    using WindowProc = std::function<void(Message&)>;
    virtual WindowProc windowProc() const = 0;
    virtual void setWindowProc(WindowProc proc) = 0;

    virtual void addFreeNotification(IFreeNotificationSink& sink) = 0;
    virtual void removeFreeNotification(IFreeNotificationSink& sink) = 0;
};

// The font a host passes in its parameter records: name, size in points, colour 0x00BBGGRR.
struct HostFont {
    std::string name;
    std::int32_t size = 0;
    std::uint32_t color = 0;
};

// The form library's screen: every form of this application, in its order.
class IHostScreen {
  public:
    virtual ~IHostScreen() = default;
    virtual std::vector<IHostForm*> forms() const = 0;
    // The application's main form, or none.
    virtual IHostForm* mainForm() const = 0;
};

}  // namespace guide::platform
