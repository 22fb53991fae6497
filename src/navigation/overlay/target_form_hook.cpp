#include "navigation/overlay/target_form_hook.h"

namespace guide::navigation {

void TTargetFormHook::attach(platform::IHostForm& form) {
    detach(true);
    Form = &form;
    form.addFreeNotification(*this);
    SavedWindowProc = form.windowProc();
    form.setWindowProc([this](platform::Message& message) { onHookedMessage(message); });
    Hooked = true;
}

void TTargetFormHook::detach(bool removeNotification) {
    // Hooked, not "has a saved procedure": a form may have had none, and it must still be let go.
    if (!Form || !Hooked) {
        return;
    }
    if (removeNotification) {
        Form->removeFreeNotification(*this);
    }
    Form->setWindowProc(SavedWindowProc);
    SavedWindowProc = {};
    Hooked = false;
    Form = nullptr;
}

void TTargetFormHook::onHookedMessage(platform::Message& message) {
    // A copy: the saved procedure may run code that detaches us.
    if (auto saved = SavedWindowProc) {
        saved(message);
    }
    OnMessage(message);
}

void TTargetFormHook::onFormFreed(platform::IHostForm& form) {
    if (&form != Form) {
        return;
    }
    // The form is dropping its notifications itself; only its procedure needs to go back.
    detach(false);
    OnFreed(form);
}

}  // namespace guide::navigation
