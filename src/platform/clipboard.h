// The system clipboard, as text in the internal code page.
#pragma once

#include <string>

namespace guide::platform {

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    // Replaces what the clipboard holds with the text; false when the clipboard is not free.
    virtual bool setText(const std::string& text) = 0;
};

}  // namespace guide::platform
