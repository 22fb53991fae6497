#include "platform/win32/top_level_answers.h"

namespace guide::platform::win32 {

namespace {

// Top-level by its place (its parent is the desktop) but child-styled.
bool childStyledTopLevel(HWND window) {
    return (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0 &&
           ::GetAncestor(window, GA_PARENT) == ::GetDesktopWindow();
}

// The class's cursor, as the default handling sets it over the client area.
void setClassCursor(HWND window) {
    auto cursor = reinterpret_cast<HCURSOR>(::GetClassLongPtrA(window, GCLP_HCURSOR));
    ::SetCursor(cursor ? cursor : ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

}  // namespace

bool answeredAsTopLevel(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    (void)lParam;
    if (msg == WM_MOUSEACTIVATE &&
        (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0) {
        result = MA_NOACTIVATE;
        return true;
    }
    if (!childStyledTopLevel(window)) {
        return false;
    }
    switch (msg) {
        case WM_SETCURSOR:
            setClassCursor(window);
            result = TRUE;
            return true;
        case WM_MOUSEACTIVATE:
            result = MA_ACTIVATE;
            return true;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
        case WM_CONTEXTMENU:
        case WM_APPCOMMAND:
            // A form has no use for them (the wheel reaches the guide through the application's
            // hook before the window sees it); a top-level window drops them too.
            result = 0;
            return true;
        case WM_SYSCHAR:
            // Alt+Space, which a child window hands its parent: a form offers no window menu.
            if (wParam == VK_SPACE) {
                result = 0;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace guide::platform::win32
