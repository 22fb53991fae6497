// Where the desktop program's overlay puts a step's parts on this screen, worked out with the
// overlay's own layout from the installed guide and the icon the shell shows, so that a test or
// the demo can press a button of the real program the way a user would.
#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/rect.h"

namespace guide::app::test {

struct TStepGeometry {
    platform::Box Target;      // the icon, in screen coordinates
    platform::Box MessageBox;  // the message box picture, in screen coordinates
    platform::Box Button;      // the button asked for, in screen coordinates
};

// appDir: the program's folder, ending with a backslash; the guide is its Guide\DesktopIco.xml.
// False, with the reason in why, when the step, its icon or the button cannot be found.
bool stepGeometry(platform::IPlatform& platform, const std::string& appDir,
                  const std::string& stepId, const std::string& action, TStepGeometry& out,
                  std::string& why);

}  // namespace guide::app::test
