#include "platform/sim/clipboard.h"

namespace guide::platform::sim {

bool SimClipboard::setText(const std::string& text) {
    desktop_.calls.record("clipboard.setText", {}, text);
    text_ = text;
    return true;
}

}  // namespace guide::platform::sim
