#include "capi/c_navigation.h"

#include <algorithm>
#include <new>
#include <vector>

#include "capi/c_errors.h"
#include "capi/c_events.h"
#include "capi/c_text.h"

namespace guide::capi {

namespace {

// OnOpenWeb is a plain function in the host interface: it finds its object by the sender.
std::vector<TCNavigation*>& liveObjects() {
    static std::vector<TCNavigation*> objects;
    return objects;
}

platform::IHostControl* findControl(platform::IHostControl& control,
                                    platform::WindowHandle wanted) {
    for (platform::IHostControl* child : control.children()) {
        if (child->nativeWindow() == wanted) {
            return child;
        }
        if (platform::IHostControl* found = findControl(*child, wanted)) {
            return found;
        }
    }
    return nullptr;
}

platform::WindowHandle handleOf(HWND window) {
    return reinterpret_cast<platform::WindowHandle>(window);
}

platform::IHostForm* formWithHandle(platform::IHostScreen& screen, platform::WindowHandle wanted) {
    for (platform::IHostForm* form : screen.forms()) {
        if (form->nativeWindow() == wanted) {
            return form;
        }
    }
    return nullptr;
}

}  // namespace

TCNavigation::TCNavigation(TDllRuntime& runtime)
    : IVornGuide{&kNavigationTable},
      Lease(runtime),
      Navigation(std::make_unique<navigation::TFunNavigation>(Lease.platform())) {
    EventsFace.lpVtbl = &kEventsTable;
    EventsFace.Owner = this;
    liveObjects().push_back(this);
}

void TCNavigation::setOnStepShown(VornGuideStepShown handler, void* context) {
    StepShown = {handler, context};
    navigation::TStepShownEvent event;
    if (handler) {
        event = [this, handler, context](navigation::TFunNavigation&, std::string id,
                                         std::int32_t step, std::int32_t steps) {
            handler(context, this, id.c_str(), step, steps);
        };
    }
    Navigation->setOnStepShown(std::move(event));
}

void TCNavigation::setOnGuideEnded(VornGuideGuideEnded handler, void* context) {
    GuideEnded = {handler, context};
    navigation::TGuideEndedEvent event;
    if (handler) {
        event = [this, handler, context](navigation::TFunNavigation&,
                                         navigation::TGuideEndReason reason, std::string text) {
            handler(context, this, static_cast<std::int32_t>(reason), text.c_str());
        };
    }
    Navigation->setOnGuideEnded(std::move(event));
}

TCNavigation::~TCNavigation() {
    std::erase(liveObjects(), this);
}

std::string TCNavigation::lastError() {
    return Raised.empty() ? host().getLastError() : Raised;
}

platform::IHostForm* TCNavigation::formOf(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    if (platform::IHostForm* form = formWithHandle(Lease.platform().screen(), handleOf(window))) {
        return form;
    }
    throw TArgumentError("the window is no form of this process");
}

platform::IHostControl* TCNavigation::controlOf(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    platform::IHostScreen& screen = Lease.platform().screen();
    if (platform::IHostForm* form = formWithHandle(screen, handleOf(window))) {
        return form;
    }
    for (platform::IHostForm* form : screen.forms()) {
        if (platform::IHostControl* found = findControl(*form, handleOf(window))) {
            return found;
        }
    }
    throw TArgumentError("the window is no control of this process");
}

void TCNavigation::setOnButtonClick(VornGuideButtonClick handler, void* context) {
    host().setOnButtonClick(clickEvent(this, handler, context));
    Click = {handler, context};
}

// The engine may drop an event itself; then the host's pair is gone too.
TCEvent<VornGuideButtonClick> TCNavigation::onButtonClick() {
    return host().getOnButtonClick() ? Click : TCEvent<VornGuideButtonClick>{};
}

void TCNavigation::setOnButtonShow(VornGuideButtonShow handler, void* context) {
    host().setOnButtonShow(showEvent(handler, context));
    Show = {handler, context};
}

TCEvent<VornGuideButtonShow> TCNavigation::onButtonShow() {
    return host().getOnButtonShow() ? Show : TCEvent<VornGuideButtonShow>{};
}

void TCNavigation::setOnOpenWeb(VornGuideOpenWeb handler, void* context) {
    host().setOnOpenWeb(handler ? openWeb : nullptr);
    Web = {handler, context};
}

TCEvent<VornGuideOpenWeb> TCNavigation::onOpenWeb() {
    return host().getOnOpenWeb() ? Web : TCEvent<VornGuideOpenWeb>{};
}

void TCNavigation::openWeb(navigation::TFunNavigation* sender, const std::string& url,
                           std::string&) {
    for (TCNavigation* object : liveObjects()) {
        if (object->Navigation.get() == sender && object->Web.Function) {
            object->Web.Function(object->Web.Context, object, url.c_str());
        }
    }
}

std::int32_t TCNavigation::copyText(const std::string& text, char* buffer,
                                    std::int32_t size) noexcept {
    try {
        return copyOut(text, buffer, size);
    } catch (...) {
        return 0;
    }
}

HRESULT TCNavigation::failed(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const TArgumentError& refused) {
            Raised = refused.what();
            return E_INVALIDARG;
        } catch (const std::bad_alloc&) {
            Raised.clear();
            return E_OUTOFMEMORY;
        } catch (const std::exception& raised) {
            Raised = raised.what();
            return E_FAIL;
        }
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace guide::capi
