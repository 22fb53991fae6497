// The shell's desktop windows as this helper makes them in its own process: "Progman" /
// "Program Manager" > "SHELLDLL_DefView" > "SysListView32" "FolderView" in icon view, or the same
// view behind an untitled "WorkerW" in front of a childless "Progman".
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "desktop_look.h"

namespace fake_shell {

enum class Layout { Progman, WorkerW };

// A caption as the helper got it: bytes in the ANSI code page, or wide text.
struct Caption {
    std::string ansi;
    std::wstring wide;
};

class DesktopWindows {
  public:
    explicit DesktopWindows(Layout layout);
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    bool created() const { return listView_ != nullptr; }
    HWND listView() const { return listView_; }
    // The scale the desktop is laid out and drawn at.
    Scale scale() const { return scale_; }

    int count() const;
    int add(const Caption& caption);
    bool remove(int index);
    bool rename(int index, const std::string& caption);
    bool move(int index, int x, int y);
    // The caption through the ANSI message, as another process reads it.
    std::string caption(int index) const;
    // LVIR_BOUNDS in the list view's client coordinates.
    bool bounds(int index, RECT& rect) const;

  private:
    Scale scale_;
    HWND progman_ = nullptr;
    HWND worker_ = nullptr;
    HWND listView_ = nullptr;
    HFONT font_ = nullptr;
    HIMAGELIST icons_ = nullptr;
};

// Registers the window classes of the layouts; receiver is the class of the helper's own
// (message-only) window, which takes the orders of the control channel.
bool registerDesktopClasses(WNDPROC receiverProcedure);
constexpr const char* kReceiverClass = "FakeShellControl";

}  // namespace fake_shell
