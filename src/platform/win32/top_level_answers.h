// A form is a top-level window whatever styles it gains: the overlay among the desktop's icons
// carries the child style and is owned by the shell's list view. Windows' default handling of a
// child window asks its parent for the cursor, the activation and what the wheel, a context menu
// or an application key do; for a window with both the popup and the child style that parent is
// its owner (under Wine), a window of another process that may hang. These messages are answered
// here as for a top-level window, and a form that is never to be activated says so to a click.
#pragma once

#include <windows.h>

namespace guide::platform::win32 {

// True when the message was answered, with its answer in result.
bool answeredAsTopLevel(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace guide::platform::win32
