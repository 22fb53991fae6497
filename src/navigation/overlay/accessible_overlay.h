// The overlay as screen readers see it: a dialog named by the title and described by the text of
// the message box, with one push button for each face button the last redraw drew, named by its
// caption and placed where it was drawn. A reader's default action presses the button as a
// click does, a moment later from the overlay's own queue, so that a reader in another process
// never waits for the guide's next step. Nothing here changes what the overlay draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "navigation/overlay/redraw.h"
#include "platform/accessibility.h"
#include "platform/windows.h"

namespace guide::navigation {

// What a reader is told of what the overlay drew; an overlay that is not showing is an empty
// dialog. The name is the title on one line.
platform::AccessibleDialog accessibleDialogOf(const TDrawnOverlay& drawn, bool showing,
                                              const std::string& title, const std::string& text,
                                              std::int32_t focusedButton);

class TAccessibleOverlay final : private platform::IAccessibleContent {
  public:
    // What it reads of the overlay, each time a reader asks.
    struct TSource {
        std::function<bool()> Showing;
        std::function<const TDrawnOverlay&()> Drawn;
        std::function<const std::string&()> Title;
        std::function<const std::string&()> Text;
    };
    using TPress = std::function<void(TButtonState& button)>;

    // The overlay window, the services and what press runs outlive the object.
    TAccessibleOverlay(platform::IAccessibility& accessibility, platform::IWindows& windows,
                       platform::WindowHandle overlay, TSource source, TPress press);

    // A reader's WM_GETOBJECT, and the press a reader asked for; true when answered.
    bool onMessage(platform::Message& message);
    // After every redraw: a dialog that shows other texts or buttons than readers were last told
    // of is told again, so that a new step is read without a click.
    void drawn();
    void hidden();
    // The button with the keyboard's focus ring, as an index into the drawn buttons; -1 none.
    void setFocusedButton(std::int32_t index);
    std::int32_t focusedButton() const { return FocusedButton; }

  private:
    platform::AccessibleDialog accessibleDialog() const override;
    void pressAccessibleButton(std::size_t index) override;
    void runPendingPress();

    platform::IWindows& Windows;
    platform::WindowHandle Overlay;
    TSource Source;
    TPress Press;
    std::int32_t FocusedButton = -1;
    // What readers were last told of: its name, description and button names.
    platform::AccessibleDialog Told;
    std::deque<std::weak_ptr<TButtonState>> Pending;
    // Declared last: dropped first, so no reader reaches the object while it is torn down.
    std::unique_ptr<platform::IAccessibleWindow> Exposed;
};

// Posted by the overlay to itself when a reader asks for a button's default action.
constexpr std::uint32_t kPressAccessibleButtonMessage = platform::msg::kUser + 102;

}  // namespace guide::navigation
