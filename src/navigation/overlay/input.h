// The overlay's mouse: hit tests over the runtime buttons with their hover and pressed states,
// the actions behind a release, the scroll bar with its auto-repeat and the wheel, and the
// simulated click on the target. What the input does to the guide and the picture goes through
// its owner; the platform's parts are handed in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "navigation/guide/config_records.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/scroll_repeat.h"
#include "platform/mouse.h"
#include "platform/rect.h"
#include "platform/timers.h"
#include "platform/types.h"

namespace guide::platform {
class IWindows;
class IApplication;
}  // namespace guide::platform

namespace guide::navigation {

// What the input asks of the navigation object it serves.
class IOverlayInputOwner {
  public:
    virtual ~IOverlayInputOwner() = default;
    virtual platform::Box frameRect() const = 0;
    virtual bool isScrollable() const = 0;
    // Both redraw when the text moved.
    virtual void scrollLines(std::int32_t delta) = 0;
    virtual void dragThumb(std::int32_t clientY) = 0;
    virtual void redrawOverlay() = 0;
    // A press that met no button: the focus goes back to the host form, or the overlay goes
    // back under the application windows on the desktop.
    virtual void pressOutsideButtons() = 0;
    // The actions of face buttons.
    virtual void next() = 0;
    virtual void previous() = 0;
    // Records every step as shown, then stops; and ends the application when asked.
    virtual void finishGuide(bool closeApplication) = 0;
    // "ACClose": the guide ends, nothing recorded.
    virtual void closeGuide() = 0;
    virtual void openWeb() = 0;
    // An action of the host's own: the button's OnClick, else the navigation's OnButtonClick.
    virtual void hostAction(TButtonState& button) = 0;
};

class TOverlayInput {
  public:
    // The buttons, owner and cursor outlive the input; the repeat timer is made from timers.
    TOverlayInput(TButtons& buttons, IOverlayInputOwner& owner, platform::IMouse& cursor,
                  platform::ITimers& timers);

    // The first drawn button in list order under the cursor becomes hot; the others go back to
    // normal.
    // changed says whether any state changed, so that only then a redraw is due.
    std::shared_ptr<TButtonState> hitTestButtons(bool& changed);

    void mouseMove(platform::Point client);
    void mouseDown();
    void mouseUp();
    // A face button pressed by other means than the mouse (a screen reader, a key): its action
    // runs as at a release over it, then the overlay is redrawn.
    void pressButton(TButtonState& button);
    bool runScrollAction();
    void scrollRepeatTick();
    // The application-wide hook: a wheel turn over the showing overlay scrolls one line. The
    // message always goes on.
    void appMessage(const platform::Message& message, bool overlayShowing,
                    platform::WindowHandle overlay, const platform::IWindows& windows);
    bool thumbDragging() const { return ThumbDragging; }
    platform::ITimer& scrollRepeatTimer() { return ScrollRepeat.timer(); }

  private:
    void runFaceAction(TButtonState& button);
    // The hot button while it is still drawn; a hot button no longer drawn is dropped.
    std::shared_ptr<TButtonState> drawnHot();

    TButtons& Buttons;
    IOverlayInputOwner& Owner;
    platform::IMouse& Cursor;
    TScrollRepeat ScrollRepeat;
    bool ThumbDragging = false;
    // How far below the thumb's top it was grabbed.
    std::int32_t GrabOffset = 0;
};

// Clicks the screen at the target's centre with the synthetic mouse, the focus on the window
// found there, and puts the cursor back; pending messages run before it returns. A target without
// a positive width and height is no target: nothing is clicked.
void clickTarget(const platform::Box& frame, const platform::Box& target, platform::IMouse& cursor,
                 platform::IWindows& windows, platform::IApplication& application);

}  // namespace guide::navigation
