#include "navigation/overlay/tracker.h"

#include "navigation/guide/guide_elements.h"

namespace guide::navigation {

namespace {

// Flags of a target form's position change that always mean "re-read my bounds": a resize in
// place (SWP_NOZORDER | SWP_NOOWNERZORDER) and a maximise or restore (SWP_FRAMECHANGED with the
// state-change bit).
constexpr std::uint32_t kResizedInPlace = platform::swp::kNoZOrder | platform::swp::kNoOwnerZOrder;
constexpr std::uint32_t kStateChanged = 0x8000;
constexpr std::uint32_t kFrameStateChanged = platform::swp::kFrameChanged | kStateChanged;

// Clears the running-tick bit however the tick ends, an exception included.
class TickScope {
  public:
    explicit TickScope(std::int32_t& tag) : Tag(tag) { Tag |= track::kTickRunning; }
    ~TickScope() { Tag &= 0xFF; }
    TickScope(const TickScope&) = delete;
    TickScope& operator=(const TickScope&) = delete;

  private:
    std::int32_t& Tag;
};

}  // namespace

TTracker::TTracker(platform::ITimers& timers, platform::IWindows& windows,
                   platform::IApplication& application, platform::IHostScreen& screen,
                   TOverlayWindow& overlay, ITrackedGuide& guide)
    : Windows(windows),
      Application(application),
      Screen(screen),
      Overlay(overlay),
      Guide(guide),
      Timer(timers.createTimer()) {
    Timer->setEnabled(false);
    Timer->setInterval(50);
    Timer->setOnTimer([this] { trackTimerTick(); });
}

void TTracker::request(std::int32_t bits) {
    Tag |= bits;
    Timer->setEnabled(true);
}

void TTracker::trackTimerTick() {
    Timer->setEnabled(false);
    if (Guide.targetForm() == nullptr) {
        desktopTick();
    } else {
        targetFormTick();
    }
}

void TTracker::desktopTick() {
    // A window over the message box stops the tracking until it is uncovered; nothing is logged.
    if (isMessageBoxUncovered()) {
        const std::string* icon = Guide.desktopIcon();
        platform::Rect found;
        if (Guide.running() && icon != nullptr && Guide.getDesktopIconRect(*icon, found)) {
            // Only a move counts: a change of size alone at the same place is not noticed.
            const TNavRect target = Guide.targetRect();
            if (found.left != target.X || found.top != target.Y) {
                Guide.setTargetRect(TNavRect{found.left, found.top, found.width(), found.height()});
                Guide.refresh();
                Guide.placeOnDesktop(true);
            }
        } else {
            Guide.log(internalText("获取桌面图标失败！"));
        }
    }
    Timer->setEnabled(true);
}

void TTracker::targetFormTick() {
    const TickScope running(Tag);
    if (Tag & track::kReshow) {
        if (reshowOverTarget()) {
            Tag &= ~track::kReshow;
        } else {
            Timer->setEnabled(true);  // tried again on the next tick
        }
    }
    if (Tag & track::kCheckActive) {
        Tag &= ~track::kCheckActive;
        checkActive();
    }
    // Never cleared: once asked for, every later tick of this path re-reads and redraws.
    if ((Tag & track::kRereadBounds) && Guide.targetForm() != nullptr) {
        Guide.reattachTargetForm();
        Guide.redrawOverlay();
    }
}

void TTracker::checkActive() {
    if (!Guide.running()) {
        return;
    }
    if (isOwnFormActive() && !isFrameVisible()) {
        reshowOverTarget();
    } else if (Application.isMinimized()) {
        Overlay.hide();
    } else if (!Overlay.showing() && isOwnFormActive()) {
        reshowOverTarget();
    }
}

void TTracker::onTargetPosChanging(platform::WindowPos& pos) {
    platform::IHostForm* form = Guide.targetForm();
    if (!Guide.running() || form == nullptr) {
        return;
    }
    // The form is told before it moves, so this compares the bounds it had with the frame.
    const TNavRect frame = Guide.frameRect();
    if (form->left() != frame.X || form->top() != frame.Y || form->width() != frame.Width ||
        form->height() != frame.Height) {
        request(track::kRereadBounds);
    }
    if (isFrameVisible()) {
        pos.insertAfter = Overlay.handle();  // the form goes directly below the overlay
    } else if (Tag != track::kTickRunning) {
        // Not while a tick runs with nothing else to do: its own showing must not re-arm this.
        request(track::kReshow);
    }
    Tag |= track::kCheckActive;
    if (pos.flags == kResizedInPlace || pos.flags == kFrameStateChanged) {
        Tag |= track::kRereadBounds;
    }
    Timer->setEnabled(true);
}

bool TTracker::reshowOverTarget() {
    platform::IHostForm* form = Guide.targetForm();
    if (form == nullptr) {
        Guide.stop();
        return false;
    }
    if (!Guide.running()) {
        return true;
    }
    if (form->nativeWindow() != Windows.activeWindow() || Application.isMinimized()) {
        return false;
    }
    Overlay.show();
    Overlay.bringToFront();
    Windows.setFocus(form->nativeWindow());
    return true;
}

bool TTracker::isMessageBoxUncovered() const {
    if (!Guide.running()) {
        return false;
    }
    const TNavRect frame = Guide.frameRect();
    const platform::Rect box = Guide.messageBoxContent();
    const std::int32_t left = box.left + frame.X;
    const std::int32_t top = box.top + frame.Y;
    const std::int32_t right = box.right + frame.X;
    const std::int32_t bottom = box.bottom + frame.Y;
    const platform::Point corners[] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    bool uncovered = true;
    for (const platform::Point& corner : corners) {
        // Every corner is probed, also after a miss.
        uncovered = (Windows.windowFromPoint(corner) == Overlay.handle()) && uncovered;
    }
    return uncovered;
}

bool TTracker::isFrameVisible() const {
    if (!Guide.running()) {
        return false;
    }
    const TNavRect frame = Guide.frameRect();
    const std::int32_t left = frame.X;
    const std::int32_t top = frame.Y;
    const std::int32_t right = frame.X + frame.Width;
    const std::int32_t bottom = frame.Y + frame.Height;
    const platform::Point probes[] = {
        {left + 2, top + 2}, {right - 2, top + 2}, {left + 2, bottom - 2}, {right - 2, bottom - 2}};
    platform::IHostForm* form = Guide.targetForm();
    for (const platform::Point& probe : probes) {
        const platform::WindowHandle found = Windows.windowFromPoint(probe);
        if (form != nullptr && (found == form->nativeWindow() || found == Overlay.handle() ||
                                found == Application.handle())) {
            return true;
        }
        if (isOwnForm(found)) {
            return true;
        }
    }
    return false;
}

bool TTracker::isOwnFormActive() const {
    const platform::WindowHandle active = Windows.activeWindow();
    if (active == platform::kNoWindow) {
        return false;
    }
    if (active == Overlay.handle()) {
        return Overlay.showing();
    }
    for (platform::IHostForm* form : Screen.forms()) {
        if (form->nativeWindow() == active) {
            return form->visible();
        }
    }
    return false;
}

bool TTracker::isOwnForm(platform::WindowHandle window) const {
    if (window == platform::kNoWindow) {
        return false;
    }
    if (window == Overlay.handle()) {
        return true;
    }
    for (platform::IHostForm* form : Screen.forms()) {
        if (form->nativeWindow() == window) {
            return true;
        }
    }
    return false;
}

}  // namespace guide::navigation
