// Prints where the desktop program shows a step's button on this screen, for scripts that press
// it as a user would:
//
//   overlay-geometry.exe APPDIR STEP-ID ACTION
//
// APPDIR is the program's folder (its Guide\DesktopIco.xml is read); the shell's desktop must be
// up. The answer is one line, "X Y" of the button's centre in screen pixels, and exit code 0;
// otherwise a message on standard error and exit code 1.
#include <cstdio>
#include <string>

#include "overlay_geometry.h"
#include "platform/win32/backend.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: overlay-geometry APPDIR STEP-ID ACTION\n");
        return 1;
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
    const guide::navigation::TNavRect& button = geometry.Button;
    std::printf("%d %d\n", button.X + button.Width / 2, button.Y + button.Height / 2);
    return 0;
}
