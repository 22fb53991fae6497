// Hit tests, presses and releases on the overlay's buttons, the scroll bar's repeat, the wheel
// and the simulated click on the target.
#include "navigation/overlay/input.h"

#include "navigation/overlay/layout.h"

#include "platform/application.h"
#include "platform/windows.h"

namespace guide::navigation {

namespace {

constexpr std::uint32_t kFirstRepeatMs = 500;
constexpr std::uint32_t kRepeatMs = 200;

bool contains(const TButtonState& b, const platform::Box& frame, platform::Point p) {
    const std::int64_t left = std::int64_t{frame.x} + b.Left;
    const std::int64_t top = std::int64_t{frame.y} + b.Top;
    return p.x >= left && p.x < left + b.Width && p.y >= top && p.y < top + b.Height;
}

bool shownByItsFilter(TButtonState& b) {
    const TButtonShowEvent filter = b.OnShow;
    if (!filter) {
        return true;
    }
    const std::string action = b.Action;
    std::string caption = b.Caption;
    return filter(action, caption);
}

// Restores the cursor and lets pending messages run however the click ends.
class CursorRestore {
  public:
    CursorRestore(platform::IMouse& cursor, platform::IApplication& application)
        : Cursor(cursor), Application(application), Saved(cursor.cursorPos()) {}
    CursorRestore(const CursorRestore&) = delete;
    CursorRestore& operator=(const CursorRestore&) = delete;
    ~CursorRestore() {
        Cursor.setCursorPos(Saved);
        Application.processMessages();
    }

  private:
    platform::IMouse& Cursor;
    platform::IApplication& Application;
    platform::Point Saved;
};

}  // namespace

TOverlayInput::TOverlayInput(TButtons& buttons, IOverlayInputOwner& owner, platform::IMouse& cursor,
                             platform::ITimers& timers)
    : Buttons(buttons),
      Owner(owner),
      Cursor(cursor),
      ScrollRepeat(timers, [this] { scrollRepeatTick(); }) {}

std::shared_ptr<TButtonState> TOverlayInput::hitTestButtons(bool& changed) {
    const platform::Point p = Cursor.cursorPos();
    const platform::Box frame = Owner.frameRect();
    changed = false;
    std::shared_ptr<TButtonState> result;
    // A copy of the list: a show filter may be a host's code.
    const TButtons::TButtonList buttons = Buttons.list();
    for (const auto& b : buttons) {
        if (b->Drawn && b->Enabled && shownByItsFilter(*b) && contains(*b, frame, p)) {
            // A later button under the same point keeps its state.
            if (!result) {
                result = b;
                if (b->State == 0) {
                    b->State = 1;
                    changed = true;
                }
            }
        } else if (b->State > 0) {
            b->State = 0;
            changed = true;
        }
    }
    return result;
}

void TOverlayInput::mouseMove(platform::Point client) {
    if (!Owner.isScrollable()) {
        ThumbDragging = false;
    }
    bool changed = false;
    if (!ThumbDragging) {
        Buttons.setHot(hitTestButtons(changed));
    }
    if (ThumbDragging) {
        Owner.dragThumb(clamped32(std::int64_t{client.y} - GrabOffset));
    } else if (changed) {
        Owner.redrawOverlay();
    }
}

std::shared_ptr<TButtonState> TOverlayInput::drawnHot() {
    // A redraw since the last move may have taken the hot button off the screen.
    if (const std::shared_ptr<TButtonState> hot = Buttons.hot(); hot && !hot->Drawn) {
        hot->State = 0;
        Buttons.setHot(nullptr);
    }
    return Buttons.hot();
}

void TOverlayInput::mouseDown() {
    // Kept alive through the owner's calls, which may change the list.
    const std::shared_ptr<TButtonState> pressed = drawnHot();
    if (!pressed) {
        Owner.pressOutsideButtons();
        return;
    }
    pressed->State = 2;
    platform::ITimer& timer = ScrollRepeat.timer();
    if (runScrollAction() && !timer.enabled() && pressed->Action != "PagePos") {
        timer.setInterval(kFirstRepeatMs);
        timer.setEnabled(true);
    }
    Owner.redrawOverlay();
}

void TOverlayInput::mouseUp() {
    ThumbDragging = false;
    ScrollRepeat.stop();
    const std::shared_ptr<TButtonState> released = drawnHot();
    if (!released) {
        return;
    }
    released->State = 1;
    if (!released->System) {
        runFaceAction(*released);
    }
    Owner.redrawOverlay();
}

void TOverlayInput::pressButton(TButtonState& button) {
    if (!button.System) {
        runFaceAction(button);
    }
    Owner.redrawOverlay();
}

void TOverlayInput::runFaceAction(TButtonState& button) {
    const std::string& action = button.Action;
    if (action == "ACNext" || action == "ACStart") {
        Owner.next();
    } else if (action == "ACPreView") {
        Owner.previous();
    } else if (action == "ACFinished") {
        Owner.finishGuide(false);
    } else if (action == "ACFinishedAndCloseAPP") {
        Owner.finishGuide(true);
    } else if (action == "ACClose") {
        Owner.closeGuide();
    } else if (action == "ACOpenWeb") {
        Owner.openWeb();
    } else {
        Owner.hostAction(button);
        Owner.redrawOverlay();
    }
}

bool TOverlayInput::runScrollAction() {
    const std::shared_ptr<TButtonState> hot = Buttons.hot();
    if (!hot || !Owner.isScrollable()) {
        return false;
    }
    const std::string& action = hot->Action;
    if (action == "PageDown") {
        Owner.scrollLines(+1);
        return true;
    }
    if (action == "PageUp") {
        Owner.scrollLines(-1);
        return true;
    }
    if (action == "PagePos") {
        // The thumb follows the mouse by the point where it was grabbed.
        GrabOffset = clamped32(std::int64_t{Cursor.cursorPos().y} - Owner.frameRect().y - hot->Top);
        ThumbDragging = true;
        return true;
    }
    return false;
}

void TOverlayInput::scrollRepeatTick() {
    if (!runScrollAction()) {
        ScrollRepeat.stop();
    } else if (ScrollRepeat.timer().interval() != kRepeatMs) {
        ScrollRepeat.timer().setInterval(kRepeatMs);
    }
}

void TOverlayInput::appMessage(const platform::Message& message, bool overlayShowing,
                               platform::WindowHandle overlay, const platform::IWindows& windows) {
    if (message.msg != platform::msg::kMouseWheel || !overlayShowing ||
        windows.windowFromPoint(Cursor.cursorPos()) != overlay) {
        return;
    }
    // One line per message whatever the delta; toward the user scrolls down.
    const auto delta = static_cast<std::int32_t>(static_cast<std::uint32_t>(message.wParam));
    Owner.scrollLines(delta < 0 ? +1 : -1);
}

void clickTarget(const platform::Box& frame, const platform::Box& target, platform::IMouse& cursor,
                 platform::IWindows& windows, platform::IApplication& application) {
    // Without a target the centre would be the guided area's corner, wherever that lands.
    if (target.width <= 0 || target.height <= 0) {
        return;
    }
    CursorRestore restore(cursor, application);
    const platform::Point centre{clamped32(std::int64_t{frame.x} + target.x + target.width / 2),
                                 clamped32(std::int64_t{frame.y} + target.y + target.height / 2)};
    cursor.setCursorPos(centre);
    if (const platform::WindowHandle window = windows.windowFromPoint(centre)) {
        windows.setFocus(window);
    }
    cursor.leftClick();
}

}  // namespace guide::navigation
