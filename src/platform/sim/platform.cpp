#include "platform/sim/backend.h"

namespace guide::platform::sim {

SimPlatform::SimPlatform() = default;

std::unique_ptr<SimPlatform> createPlatform() {
    return std::make_unique<SimPlatform>();
}

void SimPlatform::moveCursor(Point screen) {
    desktop_.cursor = screen;
    Point client;
    if (IInputEvents* input = inputAt(screen, client)) {
        input->onMouseMove(0, client);
    }
}

IInputEvents* SimPlatform::inputAt(Point screen, Point& client) {
    const WindowHandle top = desktop_.topLevelOf(desktop_.windowFromPoint(screen));
    const SimWindow* form = desktop_.window(top);
    if (!form || !form->input) {
        return nullptr;
    }
    client = Point{screen.x - form->rect.left, screen.y - form->rect.top};
    return form->input;
}

bool SimPlatform::mouseButton(Point screen, MouseButton button, std::uint32_t shift, bool down) {
    desktop_.cursor = screen;
    Point client;
    IInputEvents* input = inputAt(screen, client);
    if (input && down) {
        input->onMouseDown(button, shift, client);
    } else if (input) {
        input->onMouseUp(button, shift, client);
    }
    return input != nullptr;
}

std::uint16_t SimPlatform::keyDown(std::uint16_t key, std::uint32_t shift) {
    const SimWindow* form = desktop_.window(desktop_.topLevelOf(desktop_.focus));
    if (form && form->input) {
        form->input->onKeyDown(key, shift);
    }
    return key;
}

std::intptr_t SimPlatform::sendMessage(WindowHandle window, std::uint32_t msg,
                                       std::uintptr_t wParam, std::intptr_t lParam) {
    return desktop_.send(Message{window, msg, wParam, lParam});
}

Point SimMouse::cursorPos() const {
    return platform_.cursor();
}

void SimMouse::setCursorPos(Point screen) {
    platform_.moveCursor(screen);
}

void SimMouse::leftClick() {
    const Point at = platform_.cursor();
    clicks_.push_back(at);
    platform_.mouseDown(at);
    platform_.mouseUp(at);
}

}  // namespace guide::platform::sim
