#include "desktop_windows.h"

#include <commctrl.h>

#include "desktop_look.h"

namespace fake_shell {

namespace {

// The size of desktop icons and the height of their captions' font at 96 DPI.
constexpr int kIconSize = 48;
constexpr int kCaptionHeight = 14;

HWND createWindow(const char* className, const char* title, DWORD style, HWND parent, int width,
                  int height) {
    return ::CreateWindowExA(0, className, title, style, 0, 0, width, height, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

// A desktop stays at the bottom and never takes the focus from the programs over it.
void showAsDesktop(HWND window) {
    ::SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// White captions on a wallpaper, in a font with Chinese glyphs, and a picture for every item.
// The list view spaces its items by the system's icon spacing at the scale and the size of these
// pictures, so pictures at the scale give the spacing at the scale too.
void lookLikeADesktop(HWND listView, HFONT font, HIMAGELIST icons, Scale scale) {
    ::SendMessageA(listView, LVM_SETBKCOLOR, 0, CLR_NONE);
    paintWallpaperBehind(listView, scale);
    ::SendMessageA(listView, LVM_SETTEXTBKCOLOR, 0, CLR_NONE);
    ::SendMessageA(listView, LVM_SETTEXTCOLOR, 0, RGB(255, 255, 255));
    if (font) {
        ::SendMessageA(listView, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (icons) {
        ::SendMessageA(listView, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));
    }
}

// The caption as wide text, whichever form it came in.
std::wstring wideCaption(const Caption& caption) {
    if (!caption.wide.empty()) {
        return caption.wide;
    }
    std::wstring wide(caption.ansi.size() + 1, L'\0');
    const int length =
        ::MultiByteToWideChar(CP_ACP, 0, caption.ansi.data(), static_cast<int>(caption.ansi.size()),
                              wide.data(), static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return wide;
}

HWND createView(HWND parent, int width, int height) {
    const HWND defView =
        createWindow("SHELLDLL_DefView", "", WS_CHILD | WS_VISIBLE, parent, width, height);
    return createWindow(WC_LISTVIEWA, "FolderView",
                        WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_SHOWSELALWAYS, defView, width,
                        height);
}

}  // namespace

bool registerDesktopClasses(WNDPROC receiverProcedure) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    if (!::InitCommonControlsEx(&controls)) {
        return false;
    }
    for (const char* name : {"Progman", "WorkerW", "SHELLDLL_DefView"}) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
        windowClass.lpszClassName = name;
        if (!::RegisterClassA(&windowClass)) {
            return false;
        }
    }
    WNDCLASSA receiver{};
    receiver.lpfnWndProc = receiverProcedure;
    receiver.hInstance = ::GetModuleHandleA(nullptr);
    receiver.lpszClassName = kReceiverClass;
    return ::RegisterClassA(&receiver) != 0;
}

DesktopWindows::DesktopWindows(Layout layout) : scale_(Scale::ofScreen()) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    progman_ = createWindow("Progman", "Program Manager", WS_POPUP, nullptr, width, height);
    HWND viewParent = progman_;
    if (layout == Layout::WorkerW) {
        worker_ = createWindow("WorkerW", "", WS_POPUP, nullptr, width, height);
        viewParent = worker_;
        showAsDesktop(worker_);
    }
    listView_ = createView(viewParent, width, height);
    font_ = ::CreateFontW(-scale_.length(kCaptionHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH, L"WenQuanYi Zen Hei");
    icons_ = makeDesktopIcons(scale_.length(kIconSize));
    lookLikeADesktop(listView_, font_, icons_, scale_);
    // Last to the bottom: a worker window stays in front of "Progman", as the shell keeps it.
    showAsDesktop(progman_);
}

DesktopWindows::~DesktopWindows() {
    for (HWND top : {worker_, progman_}) {
        if (top) {
            ::DestroyWindow(top);
        }
    }
    if (icons_) {
        ::ImageList_Destroy(icons_);
    }
    if (font_) {
        ::DeleteObject(font_);
    }
}

int DesktopWindows::count() const {
    return static_cast<int>(::SendMessageA(listView_, LVM_GETITEMCOUNT, 0, 0));
}

int DesktopWindows::add(const Caption& caption) {
    if (!caption.wide.empty()) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = count();
        item.iImage = iconFor(caption.wide);
        item.pszText = const_cast<wchar_t*>(caption.wide.c_str());
        return static_cast<int>(
            ::SendMessageW(listView_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = count();
    item.iImage = iconFor(wideCaption(caption));
    item.pszText = const_cast<char*>(caption.ansi.c_str());
    return static_cast<int>(
        ::SendMessageA(listView_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

bool DesktopWindows::remove(int index) {
    return ::SendMessageA(listView_, LVM_DELETEITEM, index, 0) != 0;
}

bool DesktopWindows::rename(int index, const std::string& caption) {
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = const_cast<char*>(caption.c_str());
    return ::SendMessageA(listView_, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item)) != 0;
}

bool DesktopWindows::move(int index, int x, int y) {
    const bool moved = ::SendMessageA(listView_, LVM_SETITEMPOSITION, index, MAKELPARAM(x, y)) != 0;
    ::InvalidateRect(listView_, nullptr, TRUE);
    return moved;
}

std::string DesktopWindows::caption(int index) const {
    char text[512] = {};
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(listView_, LVM_GETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    return text;
}

bool DesktopWindows::bounds(int index, RECT& rect) const {
    rect = RECT{LVIR_BOUNDS, 0, 0, 0};
    return ::SendMessageA(listView_, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)) != 0;
}

}  // namespace fake_shell
