// Every platform service in one place. A backend (win32, sim) builds one of these; whoever
// creates the navigation object chooses the backend and hands this over.
#pragma once

#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/control_forms.h"
#include "platform/files.h"
#include "platform/font_families.h"
#include "platform/host.h"
#include "platform/hotkeys.h"
#include "platform/layered_window.h"
#include "platform/mouse.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/text_metrics.h"
#include "platform/timers.h"
#include "platform/windows.h"

namespace guide::platform {

class IPlatform {
  public:
    virtual ~IPlatform() = default;
    virtual IApplication& application() = 0;
    virtual ITimers& timers() = 0;
    virtual ISystem& system() = 0;
    virtual IFiles& files() = 0;
    virtual IProfileFiles& profiles() = 0;
    virtual IFontFamilies& fontFamilies() = 0;
    virtual IWindows& windows() = 0;
    virtual IForms& forms() = 0;
    virtual IHostScreen& screen() = 0;
    virtual IShell& shell() = 0;
    virtual ITextMetrics& textMetrics() = 0;
    virtual IMouse& mouse() = 0;
    virtual ILayeredWindows& layeredWindows() = 0;
    virtual IHotKeys& hotKeys() = 0;
    virtual IClipboard& clipboard() = 0;
    virtual IControlForms& controlForms() = 0;
    virtual IAccessibility& accessibility() = 0;
};

}  // namespace guide::platform
