// Prints where the desktop program shows a step's button on this screen, for scripts that press
// it as a user would:
//
//   overlay-geometry.exe APPDIR STEP-ID ACTION
//
// APPDIR is the program's folder (its Guide\DesktopIco.xml is read); the shell's desktop must be
// up. The answer is one line, "X Y" of the button's centre in screen pixels, and exit code 0;
// otherwise a message on standard error and exit code 1.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <cstdio>
#include <string>
#include "command_line.h"

#include "overlay_geometry.h"
#include "platform/win32/backend.h"

constexpr const char* kUsage =
    "usage: overlay-geometry APPDIR STEP-ID ACTION\n"
    "  where the overlay shows the button of ACTION in step STEP-ID of the program installed\n"
    "  in APPDIR, on this screen, as screen pixels\n"
    "  --help  this text\n";

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (guide::tools::asksForHelp(args)) {
        return guide::tools::printHelp(std::cout, kUsage);
    }
    if (const auto wrong = guide::tools::rejectUnlessPlain(
            args, 3, std::cerr, "overlay-geometry",
            "an application folder, a step ID and an action, please", kUsage)) {
        return *wrong;
    }
    std::string appDir = argv[1];
    if (appDir.empty() || (appDir.back() != '\\' && appDir.back() != '/')) {
        appDir += '\\';
    }
    const auto platform = guide::platform::win32::createPlatform();
    guide::app::test::TStepGeometry geometry;
    std::string why;
    if (!guide::app::test::stepGeometry(*platform, appDir, argv[2], argv[3], geometry, why)) {
        std::fprintf(stderr, "overlay-geometry: %s\n", why.c_str());
        return 1;
    }
    const guide::platform::Box& button = geometry.Button;
    std::printf("%d %d\n", button.x + button.width / 2, button.y + button.height / 2);
    return 0;
}
