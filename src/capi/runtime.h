// What every object of the DLL shares: one platform, on the thread of the first living object,
// made with the first object and ended with the last, so that unloading the DLL afterwards leaves
// no window, class, timer or hook behind; and the names the host gave its windows, which outlive
// the platform, since a host names its windows once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "capi/host_loop.h"

namespace guide::capi {

class TDllRuntime {
  public:
    TDllRuntime() = default;
    ~TDllRuntime();
    TDllRuntime(const TDllRuntime&) = delete;
    TDllRuntime& operator=(const TDllRuntime&) = delete;

    // The platform for one more object; raises TWrongThreadError while objects live on another
    // thread.
    platform::IPlatform& acquire();
    // One object less; with the last one the platform ends.
    void release();
    // False when the window is none of this process.
    bool nameWindow(HWND window, std::string name);

  private:
    void forgetDeadWindows();

    std::unique_ptr<THostLoopPlatform> Platform;
    int Objects = 0;
    DWORD Thread = 0;
    // In the order they were named: the first named form is the main form.
    std::vector<std::pair<HWND, std::string>> Names;
};

}  // namespace guide::capi
