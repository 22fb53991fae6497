// The three exports of VornGuide.dll.
#include <memory>
#include <new>

#include "capi/c_errors.h"
#include "capi/c_navigation.h"
#include "capi/c_text.h"
#include "capi/runtime.h"

namespace {

guide::capi::TDllRuntime runtime;

}  // namespace

extern "C" {

HRESULT VORN_GUIDE_CALL VornGuideCreate(IVornGuide** navigation) {
    if (navigation == nullptr) {
        return E_POINTER;
    }
    *navigation = nullptr;
    try {
        *navigation = std::make_unique<guide::capi::TCNavigation>(runtime).release();
        return S_OK;
    } catch (const guide::capi::TWrongThreadError&) {
        return RPC_E_WRONG_THREAD;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

void VORN_GUIDE_CALL VornGuideDestroy(IVornGuide* navigation) {
    if (navigation != nullptr) {
        std::unique_ptr<guide::capi::TCNavigation> owned(
            &guide::capi::TCNavigation::of(navigation));
    }
}

BOOL VORN_GUIDE_CALL VornGuideSetControlName(HWND window, const char* name) {
    try {
        return runtime.nameWindow(window, guide::capi::textIn(name)) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

}  // extern "C"
