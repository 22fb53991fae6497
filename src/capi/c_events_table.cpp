// The operations of IVornGuideEvents, the object's lifecycle events: its QueryInterface answers
// the object's interfaces, the events are set and read with their contexts.
#include "capi/c_navigation.h"

namespace guide::capi {

namespace {

constexpr ULONG kNeverFreed = 0xFFFFFFFFu;

HRESULT VORN_GUIDE_CALL queryInterface(IVornGuideEvents* self, const GUID* iid,
                                       void** object) noexcept {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (self == nullptr) {
        return E_INVALIDARG;
    }
    IVornGuide* navigation = &TCNavigation::of(self);
    return navigation->lpVtbl->QueryInterface(navigation, iid, object);
}

ULONG VORN_GUIDE_CALL addRef(IVornGuideEvents*) noexcept {
    return kNeverFreed;
}

ULONG VORN_GUIDE_CALL release(IVornGuideEvents*) noexcept {
    return kNeverFreed;
}

template <class Handler>
Handler handlerOut(const TCEvent<Handler>& event, void** context) noexcept {
    if (context) {
        *context = event.Context;
    }
    return event.Function;
}

VornGuideStepShown VORN_GUIDE_CALL getOnStepShown(IVornGuideEvents* self, void** context) noexcept {
    return handlerOut(self ? TCNavigation::of(self).onStepShown() : TCEvent<VornGuideStepShown>{},
                      context);
}

HRESULT VORN_GUIDE_CALL setOnStepShown(IVornGuideEvents* self, VornGuideStepShown handler,
                                       void* context) noexcept {
    if (self == nullptr) {
        return E_POINTER;
    }
    return TCNavigation::of(self).act(
        [&](TCNavigation& object) { object.setOnStepShown(handler, context); });
}

VornGuideGuideEnded VORN_GUIDE_CALL getOnGuideEnded(IVornGuideEvents* self,
                                                    void** context) noexcept {
    return handlerOut(self ? TCNavigation::of(self).onGuideEnded() : TCEvent<VornGuideGuideEnded>{},
                      context);
}

HRESULT VORN_GUIDE_CALL setOnGuideEnded(IVornGuideEvents* self, VornGuideGuideEnded handler,
                                        void* context) noexcept {
    if (self == nullptr) {
        return E_POINTER;
    }
    return TCNavigation::of(self).act(
        [&](TCNavigation& object) { object.setOnGuideEnded(handler, context); });
}

}  // namespace

const IVornGuideEventsVtbl kEventsTable = {
    .QueryInterface = queryInterface,
    .AddRef = addRef,
    .Release = release,
    .getOnStepShown = getOnStepShown,
    .setOnStepShown = setOnStepShown,
    .getOnGuideEnded = getOnGuideEnded,
    .setOnGuideEnded = setOnGuideEnded,
};

}  // namespace guide::capi
