// Opens the diagnostics window over the sample host's Button1 and keeps it on screen for the
// given number of milliseconds, so that scripts/diagnostics-screenshot can take its picture. The
// window's bounds go to stdout as "left top width height" once it shows.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "examples/host/sample_host.h"
#include "platform/win32/backend.h"

int main(int argc, char** argv) {
    const DWORD holdMs = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 5000;
    const auto platform = guide::platform::win32::createPlatform();
    platform->application().initialize();
    guide::examples::TSampleHost host(*platform);
    host.show(SW_SHOWNORMAL);
    RECT button{};
    ::GetWindowRect(host.button(), &button);
    ::SetCursorPos((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    host.navigation().lookupAtCursor();
    const guide::platform::Rect r =
        platform->windows().windowRect(host.navigation().diagnostics()->form().handle());
    std::printf("%d %d %d %d\n", r.left, r.top, r.width(), r.height());
    std::fflush(stdout);
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < holdMs;) {
        platform->application().processMessages();
        ::Sleep(20);
    }
    return 0;
}
