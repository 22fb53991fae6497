// The host's event types: button clicks, the per-button show filter and the web-address handler.
#pragma once

#include <functional>
#include <string>

namespace guide::navigation {

class TFunNavigation;

// Bound to an object: (Sender, Action, Caption, Text in/out). The engine passes an empty Text and
// ignores what the handler leaves in it.
using TButtonClickEvent = std::function<void(TFunNavigation& sender, const std::string& action,
                                             const std::string& caption, std::string& text)>;

// Bound to an object: (Action, Caption in/out) -> false hides the button; a changed caption stays.
using TButtonShowEvent = std::function<bool(const std::string& action, std::string& caption)>;

// A plain function, not bound to an object: (Sender, URL, Text in/out); the result is ignored.
using TOpenWebProc = void (*)(TFunNavigation* sender, const std::string& url, std::string& text);

}  // namespace guide::navigation
