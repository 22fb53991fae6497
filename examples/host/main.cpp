// The sample host program: Form1 with its menu; "Guide > Show the tour" starts the guide over it.
#include <windows.h>

#include "examples/host/sample_host.h"
#include "platform/win32/backend.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    try {
        const auto platform = guide::platform::win32::createPlatform();
        platform->application().initialize();
        guide::examples::TSampleHost host(*platform);
        host.setOnClosed([&] { platform->application().terminate(); });
        host.show(showCommand);
        platform->application().run();
        return 0;
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, error.what(), "Vorn Guide sample host", MB_ICONERROR | MB_OK);
        return 1;
    }
}
