// The mouse as the whole desktop sees it: where the cursor is, moving it, and a synthetic click
// that reaches whatever window lies under the cursor, as the user's own would.
#pragma once

#include "platform/types.h"

namespace guide::platform {

class IMouse {
  public:
    virtual ~IMouse() = default;
    // Screen coordinates (GetCursorPos, SetCursorPos).
    virtual Point cursorPos() const = 0;
    virtual void setCursorPos(Point screen) = 0;
    // A left press, then a left release, at the cursor (mouse_event).
    virtual void leftClick() = 0;
};

}  // namespace guide::platform
