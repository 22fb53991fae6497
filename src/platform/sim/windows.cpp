#include "platform/sim/backend.h"

namespace guide::platform::sim {

std::uint32_t SimWindows::style(WindowHandle window) const {
    desktop_.calls.record("windows.style", {n(window)});
    // WS_VISIBLE tells whether the window is shown, as on Windows.
    const SimWindow* found = desktop_.window(window);
    return found ? found->style | (found->visible ? style::kVisible : 0) : 0;
}

void SimWindows::setStyle(WindowHandle window, std::uint32_t style) {
    desktop_.calls.record("windows.setStyle", {n(window), style});
    if (SimWindow* found = desktop_.window(window)) {
        found->style = style & ~style::kVisible;
    }
}

std::uint32_t SimWindows::exStyle(WindowHandle window) const {
    desktop_.calls.record("windows.exStyle", {n(window)});
    const SimWindow* found = desktop_.window(window);
    return found ? found->exStyle : 0;
}

void SimWindows::setExStyle(WindowHandle window, std::uint32_t exStyle) {
    desktop_.calls.record("windows.setExStyle", {n(window), exStyle});
    if (SimWindow* found = desktop_.window(window)) {
        found->exStyle = exStyle;
    }
}

WindowHandle SimWindows::owner(WindowHandle window) const {
    desktop_.calls.record("windows.owner", {n(window)});
    const SimWindow* found = desktop_.window(window);
    return found ? found->owner : kNoWindow;
}

void SimWindows::setOwner(WindowHandle window, WindowHandle owner) {
    desktop_.calls.record("windows.setOwner", {n(window), n(owner)});
    SimWindow* found = desktop_.window(window);
    // As GWL_HWNDPARENT: a window never owns itself, and a dead owner is no owner.
    if (found && owner != window) {
        found->owner = desktop_.window(owner) ? owner : kNoWindow;
    }
}

void SimWindows::setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x,
                              std::int32_t y, std::int32_t cx, std::int32_t cy,
                              std::uint32_t flags) {
    desktop_.calls.record(
        "windows.setWindowPos",
        {n(window), static_cast<std::int64_t>(static_cast<std::intptr_t>(insertAfter)), x, y, cx,
         cy, flags});
    desktop_.setWindowPos(WindowPos{window, insertAfter, x, y, cx, cy, flags});
}

Rect SimWindows::windowRect(WindowHandle window) const {
    desktop_.calls.record("windows.windowRect", {n(window)});
    const SimWindow* found = desktop_.window(window);
    return found ? found->rect : Rect{};
}

bool SimWindows::isWindow(WindowHandle window) const {
    desktop_.calls.record("windows.isWindow", {n(window)});
    return window != kNoWindow && desktop_.window(window) != nullptr;
}

WindowHandle SimWindows::windowFromPoint(Point screen) const {
    desktop_.calls.record("windows.windowFromPoint", {screen.x, screen.y});
    return desktop_.windowFromPoint(screen);
}

WindowHandle SimWindows::activeWindow() const {
    desktop_.calls.record("windows.activeWindow");
    return desktop_.active;
}

bool SimWindows::setForegroundWindow(WindowHandle window) {
    desktop_.calls.record("windows.setForegroundWindow", {n(window)});
    const WindowHandle top = desktop_.topLevelOf(window);
    const SimWindow* found = desktop_.window(top);
    if (!found || !found->visible) {
        return false;
    }
    desktop_.foreground = top;
    desktop_.active = top;
    if (desktop_.topLevelOf(desktop_.focus) != top) {
        desktop_.focus = top;
    }
    return true;
}

void SimWindows::setFocus(WindowHandle window) {
    desktop_.calls.record("windows.setFocus", {n(window)});
    if (window == kNoWindow) {
        desktop_.focus = kNoWindow;
        return;
    }
    if (!desktop_.window(window)) {
        return;
    }
    desktop_.focus = window;
    desktop_.active = desktop_.topLevelOf(window);
}

bool SimWindows::postMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    desktop_.calls.record("windows.postMessage",
                          {n(window), msg, static_cast<std::int64_t>(wParam), lParam});
    return desktop_.post(Message{window, msg, wParam, lParam});
}

Point SimWindows::screenSize() const {
    desktop_.calls.record("windows.screenSize");
    return Point{kScreenWidth, kScreenHeight};
}

std::int32_t SimWindows::dpiAt(const Rect& area) const {
    desktop_.calls.record("windows.dpiAt", {area.left, area.top, area.right, area.bottom});
    return desktop_.dpiAt(area);
}

Rect SimWindows::workArea() const {
    desktop_.calls.record("windows.workArea");
    return desktop_.workArea;
}

}  // namespace guide::platform::sim
