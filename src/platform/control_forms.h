// A plain window of standard controls (labels, single-line edits, multi-line edits with a
// vertical scroll bar, push buttons), as tools of this program show to their user: created
// hidden, laid out in client coordinates, and laid out again by each control's anchors when the
// window is resized. It is laid out at its font's DPI; on a monitor of another scale it takes the
// size the system suggests and the font at the new DPI, and its owner places the controls again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "platform/text_metrics.h"
#include "platform/types.h"

namespace guide::platform {

// Which edges of the client area a control keeps its distance to when the window is resized;
// with both of a pair the control stretches.
namespace anchor {
constexpr std::uint32_t kLeft = 1;
constexpr std::uint32_t kTop = 2;
constexpr std::uint32_t kRight = 4;
constexpr std::uint32_t kBottom = 8;
constexpr std::uint32_t kLeftTop = kLeft | kTop;
constexpr std::uint32_t kAll = kLeft | kTop | kRight | kBottom;
}  // namespace anchor

enum class ControlKind : std::uint8_t {
    Label,   // static text, right-aligned when asked
    Edit,    // single-line edit
    Memo,    // multi-line edit with a vertical scroll bar
    Button,  // push button
};

struct ControlParams {
    ControlKind kind = ControlKind::Label;
    std::string text;
    // Left, top, width, height in the client area.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t anchors = anchor::kLeftTop;
    bool rightAligned = false;
    // The text a tooltip would show; it also tells the controls apart.
    std::string hint;
};

// The window itself: its outer size, caption and font (colour 0x00BBGGRR); the font's DPI is the
// one its sizes are given at.
struct ControlFormParams {
    std::string caption;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool centredOnScreen = true;
    FontSpec font;
    std::uint32_t fontColor = 0;
};

using ControlId = std::int32_t;

class IControlFormEvents {
  public:
    virtual ~IControlFormEvents() = default;
    // A key pressed in the window or any of its controls; setting key to 0 swallows it.
    virtual void onKeyDown(std::uint16_t& /*key*/, std::uint32_t /*shift*/) {}
    virtual void onButtonClick(ControlId /*button*/) {}
    // The window came onto a monitor of another scale, or its monitor's scale changed: it has
    // taken the bounds the system suggests and its font at dpi, and its controls keep their
    // anchored places until they are placed again (placeControl) at dpi.
    virtual void onDpiChanged(std::int32_t /*dpi*/) {}
};

class IControlForm {
  public:
    virtual ~IControlForm() = default;
    virtual WindowHandle handle() const = 0;
    // Shows the window in front and gives it the keyboard; the user closes it.
    virtual void show() = 0;
    // Replaces who hears of keys and buttons; null hears nothing.
    virtual void setEvents(IControlFormEvents* events) = 0;

    // A new control, ids counting from 1 in the order they are added.
    virtual ControlId addControl(const ControlParams& params) = 0;
    // The control goes here, as it would in the window of the size it was added in, at the
    // window's DPI now; from there its anchors keep it in the client area the window has.
    virtual void placeControl(ControlId control, const Box& bounds) = 0;
    virtual std::string text(ControlId control) const = 0;
    virtual void setText(ControlId control, const std::string& text) = 0;
    // A line at the end of a memo's text (CR LF before it when the memo is not empty).
    virtual void appendLine(ControlId control, const std::string& line) = 0;
    // Selects the whole text of an edit, as a user does before copying it.
    virtual void selectAll(ControlId control) = 0;
    // The part of the text selected now.
    virtual std::string selectedText(ControlId control) const = 0;
};

class IControlForms {
  public:
    virtual ~IControlForms() = default;
    // A hidden top-level window; events outlives it or is replaced before it goes.
    virtual std::unique_ptr<IControlForm> createControlForm(const ControlFormParams& params,
                                                            IControlFormEvents* events) = 0;
};

}  // namespace guide::platform
