// VornGuide.dll as a host in another language meets it: loaded by name from the program's
// folder, its exports looked up by name, unloaded when the test lets go.
#pragma once

#include <windows.h>

#include "vorn_guide.h"

namespace guide::capi::test {

template <class Proc>
Proc exportOf(HMODULE module, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

class TLoadedGuideDll {
  public:
    TLoadedGuideDll() : Module(::LoadLibraryA("VornGuide.dll")) {
        if (Module != nullptr) {
            create = exportOf<VornGuideCreateProc>(Module, "VornGuideCreate");
            destroy = exportOf<VornGuideDestroyProc>(Module, "VornGuideDestroy");
            setControlName =
                exportOf<VornGuideSetControlNameProc>(Module, "VornGuideSetControlName");
        }
    }
    ~TLoadedGuideDll() { unload(); }
    TLoadedGuideDll(const TLoadedGuideDll&) = delete;
    TLoadedGuideDll& operator=(const TLoadedGuideDll&) = delete;

    bool loaded() const { return Module != nullptr && create && destroy && setControlName; }
    HMODULE module() const { return Module; }
    void unload() {
        if (Module != nullptr) {
            ::FreeLibrary(Module);
            Module = nullptr;
        }
    }

    VornGuideCreateProc create = nullptr;
    VornGuideDestroyProc destroy = nullptr;
    VornGuideSetControlNameProc setControlName = nullptr;

  private:
    HMODULE Module;
};

}  // namespace guide::capi::test
