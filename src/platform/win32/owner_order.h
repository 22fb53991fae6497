// Windows keeps an owned window above its owner's top-level window, also when it is sent to the
// bottom of the z-order; Wine puts it below. Under Wine the bottom of an owned window is made
// the place just above its owner's top-level window, where Windows leaves it; on Windows, and
// for windows without an owner, the bottom stays the bottom.
#pragma once

#include <windows.h>

namespace guide::platform::win32 {

// The window to insert after instead of insertAfter.
HWND keptAboveOwner(HWND window, HWND insertAfter);

}  // namespace guide::platform::win32
