// The name path of a window of this application: the chain of names and class names from its
// form down to it, and the FindPath a step needs to point at it (the form and the window itself,
// the two ends of the chain).
#pragma once

#include <string>

#include "platform/host.h"

namespace guide::navigation {

struct TPathAtCursor {
    std::string ClassNames;
    std::string FindPath;
    std::string Names;
    friend bool operator==(const TPathAtCursor&, const TPathAtCursor&) = default;
};

std::ostream& operator<<(std::ostream& out, const TPathAtCursor& path);

// The forms are walked from the last to the first until one holds the window. Controls without a
// window of their own are never found; the window under them is. No window gives an empty path.
TPathAtCursor pathOfWindow(const platform::IHostScreen& screen, platform::WindowHandle window);

}  // namespace guide::navigation
