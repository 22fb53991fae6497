#include <algorithm>

#include "platform/sim/desktop.h"

namespace guide::platform::sim {

namespace {

// A queue that keeps refilling itself is a program fault; the sim stops rather than hang.
constexpr int kMaxMessagesPerPass = 100000;

// The area two rectangles share, in square pixels.
std::int64_t sharedArea(const Rect& a, const Rect& b) {
    const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The square of the gap between two rectangles that share nothing.
std::int64_t squaredGap(const Rect& a, const Rect& b) {
    const std::int64_t dx =
        std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
    const std::int64_t dy =
        std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
    return dx * dx + dy * dy;
}

}  // namespace

SimDesktop::SimDesktop() {
    desktop_ = createWindow("#32769");
    SimWindow& root = *window(desktop_);
    root.rect = Rect{0, 0, kScreenWidth, kScreenHeight};
    root.visible = true;
    zOrder_.clear();  // the desktop window is below every top-level window, not among them
}

WindowHandle SimDesktop::createWindow(const std::string& className, WindowHandle parent) {
    auto created = std::make_unique<SimWindow>();
    created->handle = nextHandle_;
    nextHandle_ += 0x10;
    created->className = className;
    created->parent = parent;
    const WindowHandle handle = created->handle;
    windows_[handle] = std::move(created);
    if (SimWindow* parentWindow = window(parent)) {
        parentWindow->children.insert(parentWindow->children.begin(), handle);
    } else {
        zOrder_.insert(zOrder_.begin(), handle);
    }
    return handle;
}

void SimDesktop::destroyWindow(WindowHandle handle) {
    SimWindow* doomed = window(handle);
    if (!doomed || handle == desktop_) {
        return;
    }
    // Owned windows first, then the window is told, then its children go.
    const std::uint32_t thread = doomed->thread;
    for (WindowHandle top : std::vector<WindowHandle>(zOrder_)) {
        SimWindow* owned = window(top);
        if (owned && owned->owner == handle) {
            if (owned->thread == thread) {
                destroyWindow(top);
            } else {
                owned->owner = kNoWindow;
            }
        }
    }
    Message destroying{handle, msg::kDestroy};
    deliver(destroying);
    doomed = window(handle);  // the receiver may have destroyed it itself
    if (!doomed) {
        return;
    }
    for (WindowHandle child : std::vector<WindowHandle>(doomed->children)) {
        destroyWindow(child);
    }
    if (SimWindow* parentWindow = window(doomed->parent)) {
        std::erase(parentWindow->children, handle);
    }
    std::erase(zOrder_, handle);
    for (WindowHandle* state : {&focus, &active, &foreground}) {
        if (*state == handle) {
            *state = kNoWindow;
        }
    }
    std::erase_if(queue_, [&](const Message& m) { return m.window == handle; });
    windows_.erase(handle);
}

SimWindow* SimDesktop::window(WindowHandle handle) {
    auto found = windows_.find(handle);
    return found == windows_.end() ? nullptr : found->second.get();
}

const SimWindow* SimDesktop::window(WindowHandle handle) const {
    auto found = windows_.find(handle);
    return found == windows_.end() ? nullptr : found->second.get();
}

WindowHandle SimDesktop::topLevelOf(WindowHandle handle) const {
    const SimWindow* current = window(handle);
    while (current && current->parent != kNoWindow) {
        current = window(current->parent);
    }
    return current ? current->handle : kNoWindow;
}

bool SimDesktop::isVisible(WindowHandle handle) const {
    const SimWindow* found = window(handle);
    for (; found; found = window(found->parent)) {
        if (!found->visible) {
            return false;
        }
    }
    return window(handle) != nullptr;
}

std::ptrdiff_t SimDesktop::zIndex(WindowHandle handle) const {
    auto found = std::find(zOrder_.begin(), zOrder_.end(), handle);
    return found == zOrder_.end() ? -1 : found - zOrder_.begin();
}

std::int32_t SimDesktop::dpiAt(const Rect& area) const {
    if (area.width() <= 0 || area.height() <= 0) {
        return dpi;
    }
    // The primary monitor first: of two that share as much, or lie as near, it is the one.
    std::vector<SimMonitor> monitors{SimMonitor{window(desktop_)->rect, dpi}};
    monitors.insert(monitors.end(), otherMonitors.begin(), otherMonitors.end());
    const SimMonitor* most = &monitors.front();
    const SimMonitor* nearest = most;
    for (const SimMonitor& monitor : monitors) {
        if (sharedArea(area, monitor.rect) > sharedArea(area, most->rect)) {
            most = &monitor;
        }
        if (squaredGap(area, monitor.rect) < squaredGap(area, nearest->rect)) {
            nearest = &monitor;
        }
    }
    return sharedArea(area, most->rect) > 0 ? most->dpi : nearest->dpi;
}

WindowHandle SimDesktop::childFromPoint(const SimWindow& parent, Point screen) const {
    for (WindowHandle handle : parent.children) {
        const SimWindow* child = window(handle);
        if (child && child->visible && contains(child->rect, screen)) {
            return childFromPoint(*child, screen);
        }
    }
    return parent.handle;
}

WindowHandle SimDesktop::windowFromPoint(Point screen) const {
    for (WindowHandle handle : zOrder_) {
        const SimWindow* top = window(handle);
        if (top && top->visible && !top->iconic && contains(top->rect, screen)) {
            return childFromPoint(*top, screen);
        }
    }
    return contains(window(desktop_)->rect, screen) ? desktop_ : kNoWindow;
}

void SimDesktop::placeInZOrder(SimWindow& moved, WindowHandle insertAfter) {
    if (moved.parent != kNoWindow) {
        SimWindow* parentWindow = window(moved.parent);
        std::erase(parentWindow->children, moved.handle);
        auto& siblings = parentWindow->children;
        if (insertAfter == z::kBottom) {
            siblings.push_back(moved.handle);
        } else if (auto after = std::find(siblings.begin(), siblings.end(), insertAfter);
                   after != siblings.end()) {
            siblings.insert(after + 1, moved.handle);
        } else {
            siblings.insert(siblings.begin(), moved.handle);
        }
        return;
    }
    std::erase(zOrder_, moved.handle);
    auto firstPlain = [&] {
        return std::find_if(zOrder_.begin(), zOrder_.end(),
                            [&](WindowHandle h) { return !window(h)->topMost; });
    };
    if (insertAfter == z::kTopMost) {
        moved.topMost = true;
        zOrder_.insert(zOrder_.begin(), moved.handle);
    } else if (insertAfter == z::kNoTopMost || insertAfter == z::kTop) {
        if (insertAfter == z::kNoTopMost) {
            moved.topMost = false;
        }
        zOrder_.insert(moved.topMost ? zOrder_.begin() : firstPlain(), moved.handle);
    } else if (insertAfter == z::kBottom) {
        moved.topMost = false;
        zOrder_.push_back(moved.handle);
    } else if (auto after = std::find(zOrder_.begin(), zOrder_.end(), insertAfter);
               after != zOrder_.end()) {
        moved.topMost = window(insertAfter)->topMost;
        zOrder_.insert(after + 1, moved.handle);
    } else {
        zOrder_.insert(moved.topMost ? zOrder_.begin() : firstPlain(), moved.handle);
    }
    keepAboveOwner(moved);
}

// As Windows does, an owned window never goes below the top-level window of its owner (which may
// be a child window, such as the desktop's list view).
void SimDesktop::keepAboveOwner(const SimWindow& moved) {
    const auto owner = std::find(zOrder_.begin(), zOrder_.end(), topLevelOf(moved.owner));
    const auto self = std::find(zOrder_.begin(), zOrder_.end(), moved.handle);
    if (owner != zOrder_.end() && owner < self) {
        zOrder_.erase(self);
        zOrder_.insert(std::find(zOrder_.begin(), zOrder_.end(), *owner), moved.handle);
    }
}

void SimDesktop::setWindowPos(WindowPos pos) {
    if (!window(pos.window)) {
        return;
    }
    Message changing{pos.window, msg::kWindowPosChanging, 0, reinterpret_cast<std::intptr_t>(&pos)};
    deliver(changing);
    SimWindow* moved = window(pos.window);  // the handler may have destroyed it
    if (!moved) {
        return;
    }
    const Rect before = moved->rect;
    if (!(pos.flags & swp::kNoMove) || !(pos.flags & swp::kNoSize)) {
        const std::int32_t width = (pos.flags & swp::kNoSize) ? moved->rect.width() : pos.cx;
        const std::int32_t height = (pos.flags & swp::kNoSize) ? moved->rect.height() : pos.cy;
        const Point origin = (pos.flags & swp::kNoMove) ? Point{moved->rect.left, moved->rect.top}
                                                        : Point{pos.x, pos.y};
        const std::int32_t dx = origin.x - moved->rect.left;
        const std::int32_t dy = origin.y - moved->rect.top;
        moved->rect = Rect{origin.x, origin.y, origin.x + width, origin.y + height};
        // Children keep their place inside the parent.
        std::function<void(SimWindow&)> shift = [&](SimWindow& parent) {
            for (WindowHandle handle : parent.children) {
                SimWindow& child = *window(handle);
                child.rect = Rect{child.rect.left + dx, child.rect.top + dy, child.rect.right + dx,
                                  child.rect.bottom + dy};
                shift(child);
            }
        };
        shift(*moved);
    }
    if (!(pos.flags & swp::kNoZOrder)) {
        placeInZOrder(*moved, pos.insertAfter);
    }
    if (pos.flags & kShowWindowFlag) {
        moved->visible = true;
    }
    if (pos.flags & kHideWindowFlag) {
        moved->visible = false;
    }
    if (!(pos.flags & swp::kNoActivate) && !(moved->exStyle & style::kExNoActivate) &&
        moved->parent == kNoWindow && moved->visible) {
        active = moved->handle;
        foreground = moved->handle;
    }
    tellScaleChange(pos.window, before);
}

void SimDesktop::tellScaleChange(WindowHandle handle, const Rect& before) {
    const SimWindow* moved = window(handle);
    // A window's first place gives it its scale: nothing changed.
    if (!moved || moved->parent != kNoWindow || before.width() <= 0 || before.height() <= 0) {
        return;
    }
    const std::int32_t from = dpiAt(before);
    const std::int32_t to = dpiAt(moved->rect);
    if (from == to) {
        return;
    }
    // Where it is, at its size at the new scale.
    const Rect& now = moved->rect;
    const Rect suggested{now.left, now.top, now.left + rescaled(now.width(), to, from),
                         now.top + rescaled(now.height(), to, from)};
    send(Message{handle, msg::kDpiChanged, static_cast<std::uintptr_t>(to) * 0x10001u,
                 reinterpret_cast<std::intptr_t>(&suggested)});
}

void SimDesktop::setVisible(WindowHandle handle, bool visible) {
    if (SimWindow* target = window(handle)) {
        target->visible = visible;
        if (!visible) {
            for (WindowHandle* state : {&focus, &active, &foreground}) {
                if (*state != kNoWindow && topLevelOf(*state) == handle) {
                    *state = kNoWindow;
                }
            }
        }
    }
}

bool SimDesktop::post(const Message& message) {
    if (!window(message.window)) {
        return false;
    }
    queue_.push_back(message);
    return true;
}

std::intptr_t SimDesktop::send(Message message) {
    deliver(message);
    return message.result;
}

void SimDesktop::deliver(Message& message) {
    SimWindow* target = window(message.window);
    if (target && target->receiver) {
        // A copy: the receiver may destroy the window while it handles the message.
        auto receiver = target->receiver;
        receiver(message);
    }
}

void SimDesktop::processMessages() {
    for (int handled = 0; handled < kMaxMessagesPerPass; ++handled) {
        if (queue_.empty()) {
            break;
        }
        Message next = queue_.front();
        queue_.pop_front();
        if (hook && hook(next)) {
            continue;
        }
        deliver(next);
    }
    fireDueTimers();
}

void SimDesktop::fireDueTimers() {
    for (int fired = 0; fired < kMaxMessagesPerPass; ++fired) {
        SimTimerState* due = nullptr;
        for (auto& [id, state] : timers_) {
            if (state->enabled && state->dueAt <= now_ && (!due || state->dueAt < due->dueAt)) {
                due = state.get();
            }
        }
        if (!due) {
            return;
        }
        // Late ticks are not queued up: one tick, and the next a full interval from now.
        due->dueAt = now_ + std::max(due->interval, kMinimumTimerInterval);
        const std::uint64_t id = due->id;
        Message tick{kNoWindow, kTimerMessage, static_cast<std::uintptr_t>(id), 0};
        if (hook && hook(tick)) {
            continue;
        }
        if (SimTimerState* still = timer(id); still && still->handler) {
            auto handler = still->handler;  // the handler may free its own timer
            handler();
        }
    }
}

std::optional<std::uint64_t> SimDesktop::nextTimerDue() const {
    std::optional<std::uint64_t> earliest;
    for (const auto& [id, state] : timers_) {
        if (state->enabled && (!earliest || state->dueAt < *earliest)) {
            earliest = state->dueAt;
        }
    }
    return earliest;
}

void SimDesktop::advance(std::uint64_t ms) {
    const std::uint64_t until = now_ + ms;
    processMessages();
    while (true) {
        auto due = nextTimerDue();
        if (!due || *due > until) {
            break;
        }
        now_ = std::max(now_, *due);
        processMessages();
    }
    now_ = until;
    processMessages();
}

std::uint64_t SimDesktop::addTimer(std::function<void()> handler) {
    auto state = std::make_unique<SimTimerState>();
    state->id = nextTimerId_++;
    state->handler = std::move(handler);
    const std::uint64_t id = state->id;
    timers_[id] = std::move(state);
    return id;
}

void SimDesktop::removeTimer(std::uint64_t id) {
    timers_.erase(id);
}

SimTimerState* SimDesktop::timer(std::uint64_t id) {
    auto found = timers_.find(id);
    return found == timers_.end() ? nullptr : found->second.get();
}

std::vector<const SimTimerState*> SimDesktop::timers() const {
    std::vector<const SimTimerState*> all;
    for (const auto& [id, state] : timers_) {
        all.push_back(state.get());
    }
    return all;
}

}  // namespace guide::platform::sim
