// Where the sample host's controls lie in the area a guide points into: Form1's bounds.
#pragma once

#include <windows.h>

#include "platform/rect.h"

namespace guide::examples {

// The control's client area in Form1's bounds, one pixel in as targets are, at the size the
// control has on the screen.
inline platform::Box inGuidedArea(HWND form, HWND control) {
    POINT origin{0, 0};
    ::ClientToScreen(control, &origin);
    RECT formRect{};
    ::GetWindowRect(form, &formRect);
    RECT controlRect{};
    ::GetWindowRect(control, &controlRect);
    return platform::Box{origin.x - formRect.left + 1, origin.y - formRect.top + 1,
                         controlRect.right - controlRect.left,
                         controlRect.bottom - controlRect.top};
}

}  // namespace guide::examples
