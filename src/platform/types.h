// Plain values shared by every platform interface: window handles, points, rectangles, messages.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "platform/rect.h"

namespace guide::platform {

// The value of a native window handle (an HWND on Windows, an id in the simulated desktop); 0 is
// none.
using WindowHandle = std::uintptr_t;
constexpr WindowHandle kNoWindow = 0;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A window message as the window procedure sees it; result is what the procedure answers.
struct Message {
    WindowHandle window = kNoWindow;
    std::uint32_t msg = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::intptr_t result = 0;
};

// The fields of a WINDOWPOS that a WM_WINDOWPOSCHANGING handler may read and change, in the same
// layout: a host form's procedure gets the message with lParam pointing at one.
struct WindowPos {
    WindowHandle window = kNoWindow;
    WindowHandle insertAfter = kNoWindow;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::uint32_t flags = 0;
    friend bool operator==(const WindowPos&, const WindowPos&) = default;
};

// Readable in test failures: "(10, 20)", window handles and flags in hexadecimal as debuggers
// show them.
inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, const WindowPos& pos) {
    const auto flags = out.flags();
    out << "{window 0x" << std::hex << pos.window << ", after 0x" << pos.insertAfter << std::dec
        << ", at (" << pos.x << ", " << pos.y << "), size " << pos.cx << " x " << pos.cy
        << ", flags 0x" << std::hex << pos.flags << "}";
    out.flags(flags);
    return out;
}
inline std::ostream& operator<<(std::ostream& out, const Message& m) {
    const auto flags = out.flags();
    out << "{window 0x" << std::hex << m.window << ", msg 0x" << m.msg << std::dec << ", wParam "
        << m.wParam << ", lParam " << m.lParam << ", result " << m.result << "}";
    out.flags(flags);
    return out;
}

// Window-procedure values of the messages and styles the engine names.
namespace msg {
constexpr std::uint32_t kDestroy = 0x0002;
constexpr std::uint32_t kActivateApp = 0x001C;
constexpr std::uint32_t kEraseBackground = 0x0014;
constexpr std::uint32_t kWindowPosChanging = 0x0046;
constexpr std::uint32_t kKeyDown = 0x0100;
constexpr std::uint32_t kSysKeyDown = 0x0104;
constexpr std::uint32_t kHotKey = 0x0312;
constexpr std::uint32_t kDpiChanged = 0x02E0;
constexpr std::uint32_t kMouseWheel = 0x020A;
constexpr std::uint32_t kUser = 0x0400;
constexpr std::uint32_t kFocusTargetForm = kUser + 101;  // $0465
}  // namespace msg

namespace style {
constexpr std::uint32_t kPopup = 0x80000000;
constexpr std::uint32_t kVisible = 0x10000000;
constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kClipSiblings = 0x04000000;
constexpr std::uint32_t kClipChildren = 0x02000000;
constexpr std::uint32_t kSysMenu = 0x00080000;
constexpr std::uint32_t kExNoParentNotify = 0x00000004;
constexpr std::uint32_t kExToolWindow = 0x00000080;
constexpr std::uint32_t kExLayered = 0x00080000;
constexpr std::uint32_t kExNoActivate = 0x08000000;
constexpr std::uint32_t kClassSaveBits = 0x0800;
}  // namespace style

namespace z {
constexpr WindowHandle kTop = 0;
constexpr WindowHandle kBottom = 1;
constexpr WindowHandle kTopMost = static_cast<WindowHandle>(-1);
constexpr WindowHandle kNoTopMost = static_cast<WindowHandle>(-2);
}  // namespace z

namespace swp {
constexpr std::uint32_t kNoSize = 0x0001;
constexpr std::uint32_t kNoMove = 0x0002;
constexpr std::uint32_t kNoZOrder = 0x0004;
constexpr std::uint32_t kNoActivate = 0x0010;
constexpr std::uint32_t kFrameChanged = 0x0020;
constexpr std::uint32_t kNoOwnerZOrder = 0x0200;
}  // namespace swp

}  // namespace guide::platform
