// Form and input events that record what a form is told, and edit window positions as a test
// asks. It answers the erase-background message itself, as the overlay does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace guide::test {

class FormRecorder : public platform::IFormEvents, public platform::IInputEvents {
  public:
    static constexpr std::uint16_t kEscapeKey = 0x1B;  // swallowed, as the overlay swallows it

    std::vector<std::uint32_t> messages;
    std::vector<platform::WindowPos> positions;
    int shown = 0;
    std::int32_t shiftX = 0;
    std::int32_t forcedHeight = 0;
    platform::WindowHandle forcedInsertAfter = platform::kNoWindow;
    std::vector<std::string> input;

    bool onMessage(platform::Message& message) override {
        messages.push_back(message.msg);
        if (message.msg == platform::msg::kEraseBackground) {
            message.result = 1;
            return true;
        }
        return false;
    }
    void onWindowPosChanging(platform::WindowPos& pos) override {
        namespace swp = platform::swp;
        positions.push_back(pos);
        if (!(pos.flags & swp::kNoMove)) {
            pos.x += shiftX;
        }
        if (forcedHeight && !(pos.flags & swp::kNoSize)) {
            pos.cy = forcedHeight;
        }
        if (forcedInsertAfter != platform::kNoWindow) {
            pos.insertAfter = forcedInsertAfter;
            pos.flags &= ~swp::kNoZOrder;
        }
    }
    void onShow() override { ++shown; }

    void onMouseDown(platform::MouseButton button, std::uint32_t shiftState,
                     platform::Point client) override {
        input.push_back("down " + buttonText(button) + " " + std::to_string(shiftState) + " " +
                        pointText(client));
    }
    void onMouseMove(std::uint32_t shiftState, platform::Point client) override {
        input.push_back("move " + std::to_string(shiftState) + " " + pointText(client));
    }
    void onMouseUp(platform::MouseButton button, std::uint32_t shiftState,
                   platform::Point client) override {
        input.push_back("up " + buttonText(button) + " " + std::to_string(shiftState) + " " +
                        pointText(client));
    }
    void onKeyDown(std::uint16_t& key, std::uint32_t) override {
        input.push_back("key " + std::to_string(key));
        if (key == kEscapeKey) {
            key = 0;
        }
    }

  private:
    static std::string buttonText(platform::MouseButton button) {
        return std::to_string(static_cast<int>(button));
    }
    static std::string pointText(platform::Point point) {
        return std::to_string(point.x) + "," + std::to_string(point.y);
    }
};

}  // namespace guide::test
