// The application object of the form library: initialisation, its own hidden window, the hidden
// main form, the message loop, terminate and process-messages, and the application-wide hook.
#pragma once

#include <functional>

#include "platform/types.h"

namespace guide::platform {

class IApplication {
  public:
    virtual ~IApplication() = default;

    virtual void initialize() = 0;
    // The application's own window (hidden; it would carry the taskbar button).
    virtual WindowHandle handle() const = 0;
    // A plain borderless main form of size 0 × 0 that is never shown.
    virtual void createHiddenMainForm() = 0;
    // Runs the message loop until terminate() is called.
    virtual void run() = 0;
    virtual void terminate() = 0;
    // Handles every message waiting in the queue, then returns.
    virtual void processMessages() = 0;
    virtual void bringToFront() = 0;
    virtual bool isMinimized() const = 0;

    // Sees every message the loop takes from the queue before it is dispatched; returning true
    // marks it handled. An empty function removes the hook.
    using MessageHook = std::function<bool(Message&)>;
    virtual void setMessageHook(MessageHook hook) = 0;
};

}  // namespace guide::platform
