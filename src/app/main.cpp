// The desktop program: no console, no window of its own, no taskbar button.
#include <windows.h>

#include "app/desktop_startup.h"
#include "app/fun_navigation_startup.h"
#include "platform/win32/backend.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const auto platform = guide::platform::win32::createPlatform();
        return guide::app::runDesktopStartup(*platform, guide::app::funNavigationFactory());
    } catch (...) {
        // Nothing is ever shown for a failure of start-up.
        return 0;
    }
}
