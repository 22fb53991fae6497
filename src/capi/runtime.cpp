#include "capi/runtime.h"

#include <algorithm>

#include "capi/c_errors.h"
#include "image/gfx.h"
#include "platform/win32/backend.h"

namespace guide::capi {

namespace {

bool isOwnWindow(HWND window) {
    DWORD process = 0;
    return ::IsWindow(window) && ::GetWindowThreadProcessId(window, &process) != 0 &&
           process == ::GetCurrentProcessId();
}

}  // namespace

TDllRuntime::~TDllRuntime() {
    // Objects the host never destroyed: their windows cannot be torn down while the loader
    // unloads the DLL, so what they hold is left to the end of the process.
    if (Objects > 0) {
        [[maybe_unused]] THostLoopPlatform* left = Platform.release();
    }
}

platform::IPlatform& TDllRuntime::acquire() {
    if (Objects > 0 && Thread != ::GetCurrentThreadId()) {
        throw TWrongThreadError("the navigation objects live on another thread");
    }
    if (!Platform) {
        Platform = std::make_unique<THostLoopPlatform>();
        Platform->application().initialize();
        forgetDeadWindows();
        for (const auto& [window, name] : Names) {
            platform::win32::setControlName(Platform->native(),
                                            reinterpret_cast<platform::WindowHandle>(window), name);
        }
        Thread = ::GetCurrentThreadId();
    }
    ++Objects;
    return *Platform;
}

void TDllRuntime::release() {
    if (Objects > 0 && --Objects == 0) {
        Platform.reset();
        Thread = 0;
        image::gfx::endSessionWhenIdle();
    }
}

bool TDllRuntime::nameWindow(HWND window, std::string name) {
    if (!isOwnWindow(window)) {
        return false;
    }
    forgetDeadWindows();
    auto named = std::find_if(Names.begin(), Names.end(),
                              [window](const auto& entry) { return entry.first == window; });
    if (named == Names.end()) {
        Names.emplace_back(window, name);
    } else {
        named->second = name;
    }
    if (Platform) {
        platform::win32::setControlName(
            Platform->native(), reinterpret_cast<platform::WindowHandle>(window), std::move(name));
    }
    return true;
}

// A handle of a destroyed window may come back for a new one, which must not inherit the name.
void TDllRuntime::forgetDeadWindows() {
    std::erase_if(Names, [](const auto& entry) { return !::IsWindow(entry.first); });
}

}  // namespace guide::capi
