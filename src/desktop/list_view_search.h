// Where the shell keeps the desktop's list view: the searches over the window tree, in the order
// the locator tries them. They depend on nothing but the shell primitives.
#pragma once

#include "platform/shell.h"

namespace guide::desktop {

// The searches after the cache check, in order; the first that yields a window ends the search:
// "progman" > first child > first child without class checks; "Progman" > "SHELLDLL_DefView" >
// "SysListView32" by class; walkDesktopWindows; the view behind an untitled "WorkerW".
platform::WindowHandle searchDesktopListView(const platform::IShell& shell);

// From "Progman" "Program Manager" (or, when it is missing or childless, the first "WorkerW" with a
// child at or below it in z-order) down to the first "SHELLDLL_DefView" and its first
// "SysListView32", comparing class names with their blanks trimmed.
platform::WindowHandle walkDesktopWindows(const platform::IShell& shell);

}  // namespace guide::desktop
