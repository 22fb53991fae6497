#include "navigation/path_at_cursor.h"

#include <ostream>

namespace guide::navigation {

namespace {

bool isWindowed(const platform::IHostControl& control) {
    return control.nativeWindow() != platform::kNoWindow;
}

// Fills the path below control when window is it or one of its windowed descendants: names and
// class names from control down (the class of control itself only when the window lies inside
// it), the find path with the window's name alone.
void walkControl(const platform::IHostControl& control, platform::WindowHandle window,
                 TPathAtCursor& path) {
    path.Names.clear();
    if (control.nativeWindow() == window) {
        path.Names = control.name();
        return;
    }
    for (const platform::IHostControl* child : control.children()) {
        if (isWindowed(*child) && child->nativeWindow() == window) {
            path.Names = child->name();
            path.ClassNames = child->className();
            path.FindPath = child->name();
        } else if (path.Names.empty() && isWindowed(*child)) {
            walkControl(*child, window, path);
        }
        if (!path.Names.empty()) {
            path.Names = control.name() + ", " + path.Names;
            path.ClassNames = control.className() + ", " + path.ClassNames;
            return;
        }
    }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TPathAtCursor& path) {
    return out << "{names \"" << path.Names << "\", classes \"" << path.ClassNames
               << "\", find path \"" << path.FindPath << "\"}";
}

TPathAtCursor pathOfWindow(const platform::IHostScreen& screen, platform::WindowHandle window) {
    TPathAtCursor path;
    if (window == platform::kNoWindow) {
        return path;
    }
    const auto forms = screen.forms();
    for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
        walkControl(**form, window, path);
        if (!path.Names.empty()) {
            path.FindPath =
                path.FindPath.empty() ? (*form)->name() : (*form)->name() + "," + path.FindPath;
            break;
        }
    }
    return path;
}

}  // namespace guide::navigation
