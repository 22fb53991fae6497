#include "desktop/list_view_search.h"

#include <array>

#include "text/blanks.h"

namespace guide::desktop {

using platform::IShell;
using platform::kNoWindow;
using platform::WindowHandle;
using platform::WindowRelation;

namespace {

WindowHandle firstChild(const IShell& shell, WindowHandle window) {
    return shell.relatedWindow(window, WindowRelation::FirstChild);
}

WindowHandle nextWindow(const IShell& shell, WindowHandle window) {
    return shell.relatedWindow(window, WindowRelation::Next);
}

bool hasTrimmedClass(const IShell& shell, WindowHandle window, std::string_view className) {
    return text::trimBlanks(shell.className(window)) == className;
}

// window itself or the first of its following siblings whose trimmed class is className.
WindowHandle firstOfClass(const IShell& shell, WindowHandle window, std::string_view className) {
    while (window != kNoWindow && !hasTrimmedClass(shell, window, className)) {
        window = nextWindow(shell, window);
    }
    return window;
}

// Without class checks: the first child of the first child.
WindowHandle plainLayout(const IShell& shell) {
    const WindowHandle progman = shell.findWindow("progman", std::nullopt);
    return firstChild(shell, firstChild(shell, progman));
}

WindowHandle plainLayoutByClass(const IShell& shell) {
    const WindowHandle progman = shell.findWindow("Progman", std::nullopt);
    const WindowHandle defView = shell.findWindowEx(progman, kNoWindow, "SHELLDLL_DefView", {});
    return shell.findWindowEx(defView, kNoWindow, "SysListView32", {});
}

// With no view found behind any worker window the last search runs over the top-level windows,
// as a parent of 0 means there.
WindowHandle behindWorkerWindow(const IShell& shell) {
    WindowHandle worker = shell.findWindowEx(kNoWindow, kNoWindow, "WorkerW", "");
    WindowHandle defView = kNoWindow;
    while (defView == kNoWindow && worker != kNoWindow) {
        defView = shell.findWindowEx(worker, kNoWindow, "SHELLDLL_DefView", {});
        worker = shell.findWindowEx(kNoWindow, worker, "WorkerW", "");
    }
    return shell.findWindowEx(defView, kNoWindow, "SysListView32", "FolderView");
}

}  // namespace

WindowHandle walkDesktopWindows(const IShell& shell) {
    WindowHandle window = shell.findWindow("Progman", "Program Manager");
    if (window == kNoWindow || firstChild(shell, window) == kNoWindow) {
        // The "WorkerW" test compares the untrimmed name.
        while (window != kNoWindow &&
               !(shell.className(window) == "WorkerW" && firstChild(shell, window) != kNoWindow)) {
            window = nextWindow(shell, window);
        }
        if (window == kNoWindow) {
            return kNoWindow;
        }
    }
    if (!hasTrimmedClass(shell, window, "SHELLDLL_DefView")) {
        window = firstChild(shell, window);
    }
    const WindowHandle defView = firstOfClass(shell, window, "SHELLDLL_DefView");
    if (defView == kNoWindow) {
        return kNoWindow;
    }
    return firstOfClass(shell, firstChild(shell, defView), "SysListView32");
}

WindowHandle searchDesktopListView(const IShell& shell) {
    using Search = WindowHandle (*)(const IShell&);
    constexpr std::array<Search, 4> kSearches = {plainLayout, plainLayoutByClass,
                                                 walkDesktopWindows, behindWorkerWindow};
    for (Search search : kSearches) {
        if (const WindowHandle found = search(shell); found != kNoWindow) {
            return found;
        }
    }
    return kNoWindow;
}

}  // namespace guide::desktop
