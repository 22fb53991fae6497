// The hook on the target form: while attached, the form's window procedure runs ours after its
// own, and the form tells us when it is freed. Detaching gives the procedure back.
#pragma once

#include <functional>

#include "platform/host.h"

namespace guide::navigation {

class TTargetFormHook final : private platform::IFreeNotificationSink {
  public:
    using TMessageHandler = std::function<void(platform::Message& message)>;
    using TFreedHandler = std::function<void(platform::IHostForm& form)>;

    // onMessage sees every message of the hooked form after the form's own procedure.
    TTargetFormHook(TMessageHandler onMessage, TFreedHandler onFreed)
        : OnMessage(std::move(onMessage)), OnFreed(std::move(onFreed)) {}
    ~TTargetFormHook() { detach(true); }
    TTargetFormHook(const TTargetFormHook&) = delete;
    TTargetFormHook& operator=(const TTargetFormHook&) = delete;

    // Asks for the form's free notification and hooks its window procedure.
    void attach(platform::IHostForm& form);
    // Gives the procedure back; drops the free notification too when asked (a form being freed
    // drops its notifications itself).
    void detach(bool removeNotification);
    bool hooked() const { return Hooked; }

  private:
    void onFormFreed(platform::IHostForm& form) override;
    void onHookedMessage(platform::Message& message);

    TMessageHandler OnMessage;
    TFreedHandler OnFreed;
    platform::IHostForm* Form = nullptr;
    platform::IHostForm::WindowProc SavedWindowProc;
    bool Hooked = false;  // our hook is the form's procedure
};

}  // namespace guide::navigation
