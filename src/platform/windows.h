// Window-manager operations on any window (styles, owner links, z-order, focus, probes) and the
// forms this program creates itself (the overlay window and its hidden children).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

namespace guide::platform {

class IWindows {
  public:
    virtual ~IWindows() = default;

    virtual std::uint32_t style(WindowHandle window) const = 0;
    virtual void setStyle(WindowHandle window, std::uint32_t style) = 0;
    virtual std::uint32_t exStyle(WindowHandle window) const = 0;
    virtual void setExStyle(WindowHandle window, std::uint32_t exStyle) = 0;
    // The owner link (GWL_HWNDPARENT) of a top-level window.
    virtual WindowHandle owner(WindowHandle window) const = 0;
    virtual void setOwner(WindowHandle window, WindowHandle owner) = 0;
    virtual void setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x,
                              std::int32_t y, std::int32_t cx, std::int32_t cy,
                              std::uint32_t flags) = 0;
    virtual Rect windowRect(WindowHandle window) const = 0;
    virtual bool isWindow(WindowHandle window) const = 0;

    virtual WindowHandle windowFromPoint(Point screen) const = 0;
    virtual WindowHandle activeWindow() const = 0;
    virtual bool setForegroundWindow(WindowHandle window) = 0;
    virtual void setFocus(WindowHandle window) = 0;
    virtual bool postMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;

    // Primary screen size (SM_CXSCREEN, SM_CYSCREEN) and the desktop work area.
    virtual Point screenSize() const = 0;
    virtual Rect workArea() const = 0;
    // The dots per inch of the monitor that shows most of the area (screen coordinates): 96 at
    // 100 % display scaling, 144 at 150 %, 192 at 200 %. An area on no monitor takes the nearest
    // one's, an empty area the primary monitor's. A program that is not DPI-aware is told 96, as
    // its coordinates are then scaled by the system.
    virtual std::int32_t dpiAt(const Rect& area) const = 0;
    // The modifier keys held now (Shift, Ctrl, Alt of shift::), as a key message is handled.
    virtual std::uint32_t shiftState() const = 0;
};

// A length given in pixels at 96 DPI, at the display's DPI, rounded as MulDiv rounds: the same
// length at 96.
constexpr std::int32_t atDpi(std::int32_t pixelsAt96, std::int32_t dpi) {
    const std::int64_t scaled = std::int64_t{pixelsAt96} * dpi;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + 48) / 96 : (scaled - 48) / 96);
}

// What a form of ours is told; the defaults ignore everything.
class IFormEvents {
  public:
    virtual ~IFormEvents() = default;
    // Called for every message before the default handling; returning true means handled, with
    // message.result as the answer. WM_WINDOWPOSCHANGING comes through onWindowPosChanging.
    virtual bool onMessage(Message& /*message*/) { return false; }
    virtual void onWindowPosChanging(WindowPos& /*pos*/) {}
    virtual void onShow() {}
};

// Mouse buttons and modifier keys as the form library passes them.
enum class MouseButton : std::uint8_t { Left, Right, Middle };
namespace shift {
constexpr std::uint32_t kShift = 1;
constexpr std::uint32_t kAlt = 2;
constexpr std::uint32_t kCtrl = 4;
constexpr std::uint32_t kLeft = 8;
constexpr std::uint32_t kRight = 16;
constexpr std::uint32_t kMiddle = 32;
}  // namespace shift

class IInputEvents {
  public:
    virtual ~IInputEvents() = default;
    virtual void onMouseDown(MouseButton, std::uint32_t /*shift*/, Point /*client*/) {}
    virtual void onMouseMove(std::uint32_t /*shift*/, Point /*client*/) {}
    virtual void onMouseUp(MouseButton, std::uint32_t /*shift*/, Point /*client*/) {}
    // key is a virtual-key code; setting it to 0 swallows the key.
    virtual void onKeyDown(std::uint16_t& /*key*/, std::uint32_t /*shift*/) {}
};

// A top-level form we create: borderless popup, created hidden.
struct FormParams {
    std::uint32_t style = style::kPopup;
    std::uint32_t exStyle = style::kExToolWindow;
    std::uint32_t classStyle = style::kClassSaveBits;
    WindowHandle owner = kNoWindow;
};

class IForm {
  public:
    virtual ~IForm() = default;
    virtual WindowHandle handle() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool showing() const = 0;
    // Left, top, width, height in screen coordinates.
    virtual void setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) = 0;
    // The form library's BringToFront: to the top of its siblings.
    virtual void bringToFront() = 0;
};

class IForms {
  public:
    virtual ~IForms() = default;
    // events and input outlive the form; either may be null.
    virtual std::unique_ptr<IForm> createForm(const FormParams& params, IFormEvents* events,
                                              IInputEvents* input) = 0;
};

}  // namespace guide::platform
