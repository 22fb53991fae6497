#include "navigation/overlay/tracker.h"

#include "navigation/overlay/layout.h"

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
    // A shell that ended took the list view the overlay hangs on: the overlay is found again
    // whatever covers it, since the new desktop may well be what covers it now. Otherwise a
    // window over the message box stops the tracking until it is uncovered; nothing is logged.
    const bool lost = Guide.running() && lostDesktopListView();
    if (lost || isMessageBoxUncovered()) {
        const std::string* icon = Guide.desktopIcon();
        platform::Rect found;
        if (Guide.running() && icon != nullptr && Guide.getDesktopIconRect(*icon, found)) {
            // The icon is on the screen; the target is in the frame. Only a move counts: a
            // change of size alone at the same place is not noticed.
            const platform::Box frame = Guide.frameRect();
            const platform::Box moved{clamped32(std::int64_t{found.left} - frame.x),
                                      clamped32(std::int64_t{found.top} - frame.y), found.width(),
                                      found.height()};
            const platform::Box target = Guide.targetRect();
            if (lost || moved.x != target.x || moved.y != target.y) {
                Guide.setTargetRect(moved);
                Guide.refresh();
                Guide.placeOnDesktop(true);
            }
        } else {
            Guide.log(internalText("获取桌面图标失败！"));
        }
    }
    Timer->setEnabled(true);
}

bool TTracker::lostDesktopListView() const {
    // Windows clears the owner link of a window whose owner another thread destroyed; the link
    // to a view that is gone counts the same.
    const platform::WindowHandle view = Windows.owner(Overlay.handle());
    return view == platform::kNoWindow || !Windows.isWindow(view);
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
    if ((Tag & track::kRereadBounds) && Guide.targetForm() != nullptr) {
        const platform::Box before = Guide.frameRect();
        Guide.reattachTargetForm();
        // Served once: a later move asks again.
        Tag &= ~track::kRereadBounds;
        // The text is laid out on the box: a frame that moved or changed its size moves it.
        if (Guide.frameRect() != before) {
            Guide.refresh();
        } else {
            Guide.redrawOverlay();
        }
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
    // The form is told before it moves: the bounds it is about to take are those of the request,
    // where the request moves or sizes it.
    const bool moves = !(pos.flags & platform::swp::kNoMove);
    const bool sizes = !(pos.flags & platform::swp::kNoSize);
    const platform::Box coming{moves ? pos.x : form->left(), moves ? pos.y : form->top(),
                               sizes ? pos.cx : form->width(), sizes ? pos.cy : form->height()};
    if (coming != Guide.frameRect()) {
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
    const platform::Box frame = Guide.frameRect();
    const platform::Rect box = Guide.messageBoxContent();
    const std::int32_t left = box.left + frame.x;
    const std::int32_t top = box.top + frame.y;
    const std::int32_t right = box.right + frame.x;
    const std::int32_t bottom = box.bottom + frame.y;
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
    const platform::Box frame = Guide.frameRect();
    const std::int32_t left = frame.x;
    const std::int32_t top = frame.y;
    const std::int32_t right = frame.x + frame.width;
    const std::int32_t bottom = frame.y + frame.height;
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
