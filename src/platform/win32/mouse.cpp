// Implemented: GetCursorPos, SetCursorPos and mouse_event for the left button.
#include <windows.h>

#include "platform/win32/internal.h"

namespace guide::platform::win32 {

namespace {

class Win32Mouse final : public IMouse {
  public:
    Point cursorPos() const override {
        POINT p{};
        if (!GetCursorPos(&p)) {
            return Point{};
        }
        return Point{p.x, p.y};
    }
    void setCursorPos(Point screen) override { SetCursorPos(screen.x, screen.y); }
    void leftClick() override {
        mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
        mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    }
};

}  // namespace

std::unique_ptr<IMouse> createMouse() {
    return std::make_unique<Win32Mouse>();
}

}  // namespace guide::platform::win32
