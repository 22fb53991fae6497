#include "platform/win32/owner_order.h"

#include "platform/win32/layered_window.h"

namespace guide::platform::win32 {

HWND keptAboveOwner(HWND window, HWND insertAfter) {
    if (insertAfter != HWND_BOTTOM || !runningUnderWine()) {
        return insertAfter;
    }
    const HWND owner = ::GetWindow(window, GW_OWNER);
    const HWND ownerTop = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    if (!ownerTop) {
        return insertAfter;
    }
    HWND above = ::GetWindow(ownerTop, GW_HWNDPREV);
    if (above == window) {
        // Already there: after the window above it is where it stands.
        above = ::GetWindow(window, GW_HWNDPREV);
    }
    return above ? above : HWND_TOP;
}

}  // namespace guide::platform::win32
