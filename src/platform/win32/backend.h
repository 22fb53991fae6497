// The Windows backend of the platform layer, on the real Windows API (user32, kernel32).
//
// Implemented:
//  - application object: its own hidden window, the hidden 0 x 0 main form, the message loop
//    (GetMessage), terminate (PostQuitMessage), process-messages (PeekMessage), the
//    application-wide hook on every message the loop takes; log-off ends the loop.
//  - timers: message-queue timers (SetTimer on a message-only window).
//  - the services of the system that need no desktop (files, system, profile files, font
//    families, code pages): platform/os/win32/services.h.
//  - windows: styles (Get/SetWindowLong), owner links (SetWindowLongPtr(GWLP_HWNDPARENT), which
//    also works on 64-bit), SetWindowPos, probes, WindowFromPoint, active/foreground/focus,
//    PostMessage, screen size and work area.
//  - forms: popups of a registered class per class style, created hidden, bound to their object at
//    WM_NCCREATE; WM_WINDOWPOSCHANGING, mouse and key messages go to the form's events.
//  - host screen: every top-level window of this process as a host form, child windows as its
//    controls, window procedures hooked by subclassing, free notification at WM_DESTROY. Native
//    windows carry no component names: a host names them with setControlName; the main form is
//    the first window it named that is still a top-level window.
//  - shell: FindWindowA/FindWindowExA, GetWindow, GetClassNameA, IsWindow/IsWindowEnabled,
//    GetWindowThreadProcessId, OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ |
//    PROCESS_VM_WRITE), VirtualAllocEx/VirtualFreeEx, Write/ReadProcessMemory, SendMessageA, and
//    IsWow64Process / GetNativeSystemInfo looked up in KERNEL32.DLL at run time.
//  - text measurement: GDI for heights and widths, a hidden multi-line edit control for wrapping.
//  - mouse: the cursor (GetCursorPos, SetCursorPos) and synthetic left clicks (mouse_event).
//
//  - layered update: UpdateLayeredWindow from a premultiplied DIB section, under Wine also the
//    window region of the visible pixels.
//  - hotkeys and global atoms (RegisterHotKey, GlobalAddAtom), the clipboard's CF_TEXT.
//  - windows of plain controls: a registered class, STATIC, EDIT (single and multi-line with a
//    vertical scroll bar) and BUTTON children in the window's font, laid out again by their
//    anchors at WM_SIZE; keys in any control reach the window's events, WM_CLOSE hides it.
//  - screen readers: an IAccessible of ours for a window's client area (LresultFromObject, in an
//    apartment of this thread), its changes told with NotifyWinEvent.
//
// Callbacks run on the user-interface thread; an exception thrown by one is kept and thrown again
// from IApplication::run / processMessages once the system's frames are left.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace guide::platform::win32 {

std::unique_ptr<IPlatform> createPlatform();

// Gives a window of the host the name by which guides find it; false when platform is not a
// Windows platform or the window does not exist.
bool setControlName(IPlatform& platform, WindowHandle window, std::string name);

}  // namespace guide::platform::win32
