// What screen readers are shown of a window of ours: one dialog, named and described, with a push
// button for each button drawn in it, named by its caption and placed where it is drawn, whose
// default action presses it. Readers ask the window (WM_GETOBJECT) and listen for the events the
// window raises when what it shows changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/types.h"

namespace guide::platform {

// Texts are in the internal code page; rectangles in screen coordinates.
struct AccessibleButton {
    std::string name;
    Rect bounds;
    friend bool operator==(const AccessibleButton&, const AccessibleButton&) = default;
};

struct AccessibleDialog {
    std::string name;
    std::string description;
    Rect bounds;
    std::vector<AccessibleButton> buttons;
    // The button with the keyboard's focus ring, or -1 for none.
    std::int32_t focusedButton = -1;
    friend bool operator==(const AccessibleDialog&, const AccessibleDialog&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const AccessibleButton& b) {
    return out << "{\"" << b.name << "\" at " << b.bounds << "}";
}
inline std::ostream& operator<<(std::ostream& out, const AccessibleDialog& d) {
    out << "{\"" << d.name << "\", \"" << d.description << "\" at " << d.bounds << ", buttons";
    for (const AccessibleButton& button : d.buttons) {
        out << " " << button;
    }
    return out << ", focus " << d.focusedButton << "}";
}

// Who knows what the window shows. Called on the user-interface thread, also while a reader in
// another process asks.
class IAccessibleContent {
  public:
    virtual ~IAccessibleContent() = default;
    virtual AccessibleDialog accessibleDialog() const = 0;
    // A reader asked for the default action of the button at this index of the dialog as it is
    // now; an index past its buttons does nothing.
    virtual void pressAccessibleButton(std::size_t index) = 0;
};

// What a window tells listening readers.
enum class AccessibleChange : std::uint8_t {
    Shown,       // the dialog came on screen, or shows something new: read it
    FocusMoved,  // the focus ring went to another button
    Hidden,      // the dialog left the screen
};

// The reader's side of one window of ours. Dropping it cuts every reader off the content, even
// one that still holds an object it was given.
class IAccessibleWindow {
  public:
    virtual ~IAccessibleWindow() = default;
    // Answers a WM_GETOBJECT message that asks for the window's client area; true when answered,
    // with message.result set. Other requests are left to the system's default.
    virtual bool answer(Message& message) = 0;
    virtual void notify(AccessibleChange change) = 0;
};

class IAccessibility {
  public:
    virtual ~IAccessibility() = default;
    // The content outlives what is returned; the window is ours.
    virtual std::unique_ptr<IAccessibleWindow> expose(WindowHandle window,
                                                      IAccessibleContent& content) = 0;
};

namespace msg {
constexpr std::uint32_t kGetObject = 0x003D;
}
// The object a WM_GETOBJECT asks for (its lParam, as a 32-bit signed value).
namespace objid {
constexpr std::int32_t kClient = -4;
}

}  // namespace guide::platform
