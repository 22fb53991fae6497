// The object behind one IVornGuide pointer: the navigation object, driven through the host
// interface alone, the events the host set in C, and the reason the last call failed. Each
// operation of the C interface runs inside act, ask or textOut, so that nothing it raises
// crosses the interface.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "capi/runtime.h"
#include "capi/vorn_guide.h"
#include "navigation/f_FunctionNavigation.h"

namespace guide::capi {

// The DLL's share of the runtime for as long as an object lives.
class TRuntimeLease {
  public:
    explicit TRuntimeLease(TDllRuntime& runtime) : Runtime(runtime), Platform(runtime.acquire()) {}
    ~TRuntimeLease() { Runtime.release(); }
    TRuntimeLease(const TRuntimeLease&) = delete;
    TRuntimeLease& operator=(const TRuntimeLease&) = delete;
    platform::IPlatform& platform() { return Platform; }

  private:
    TDllRuntime& Runtime;
    platform::IPlatform& Platform;
};

// A C event: the host's function and the context it gave with it.
template <class Handler>
struct TCEvent {
    Handler Function = nullptr;
    void* Context = nullptr;
};

class TCNavigation;

// The object's second face, IVornGuideEvents, which knows the object it belongs to.
struct TCEventsFace : IVornGuideEvents {
    TCNavigation* Owner = nullptr;
};

class TCNavigation final : public IVornGuide {
  public:
    explicit TCNavigation(TDllRuntime& runtime);
    ~TCNavigation();
    TCNavigation(const TCNavigation&) = delete;
    TCNavigation& operator=(const TCNavigation&) = delete;

    static TCNavigation& of(IVornGuide* self) { return *static_cast<TCNavigation*>(self); }
    static TCNavigation& of(IVornGuideEvents* self) {
        return *static_cast<TCEventsFace*>(self)->Owner;
    }
    IVornGuideEvents* eventsFace() { return &EventsFace; }
    navigation::IFunNavigation& host() { return *Navigation; }

    // S_OK, or what the operation raised as an HRESULT with its reason kept.
    template <class Operation>
    HRESULT act(Operation&& operation) noexcept {
        try {
            Raised.clear();
            operation(*this);
            return S_OK;
        } catch (...) {
            return failed(std::current_exception());
        }
    }
    // The operation's answer; FALSE when it raised, with its reason kept.
    template <class Question>
    BOOL ask(Question&& question) noexcept {
        try {
            Raised.clear();
            return question(*this) ? TRUE : FALSE;
        } catch (...) {
            failed(std::current_exception());
            return FALSE;
        }
    }
    // The text into the caller's buffer; the empty text when the getter raised.
    template <class Getter>
    std::int32_t textOut(char* buffer, std::int32_t size, Getter&& getter) noexcept {
        try {
            return copyText(getter(*this), buffer, size);
        } catch (...) {
            failed(std::current_exception());
            return copyText({}, buffer, size);
        }
    }

    // What a failed call raised, else the navigation object's last error.
    std::string lastError();

    // The host's windows as the navigation object sees them; NULL is none. Raise TArgumentError
    // for a window that is none of this process.
    platform::IHostForm* formOf(HWND window);
    platform::IHostControl* controlOf(HWND window);

    void setOnButtonClick(VornGuideButtonClick handler, void* context);
    TCEvent<VornGuideButtonClick> onButtonClick();
    void setOnButtonShow(VornGuideButtonShow handler, void* context);
    TCEvent<VornGuideButtonShow> onButtonShow();
    void setOnOpenWeb(VornGuideOpenWeb handler, void* context);
    TCEvent<VornGuideOpenWeb> onOpenWeb();
    void setOnStepShown(VornGuideStepShown handler, void* context);
    TCEvent<VornGuideStepShown> onStepShown() const { return StepShown; }
    void setOnGuideEnded(VornGuideGuideEnded handler, void* context);
    TCEvent<VornGuideGuideEnded> onGuideEnded() const { return GuideEnded; }

  private:
    static void openWeb(navigation::TFunNavigation* sender, const std::string& url,
                        std::string& text);
    static std::int32_t copyText(const std::string& text, char* buffer, std::int32_t size) noexcept;
    HRESULT failed(std::exception_ptr error) noexcept;

    TRuntimeLease Lease;
    std::unique_ptr<navigation::TFunNavigation> Navigation;
    std::string Raised;
    TCEvent<VornGuideButtonClick> Click;
    TCEvent<VornGuideButtonShow> Show;
    TCEvent<VornGuideOpenWeb> Web;
    TCEvent<VornGuideStepShown> StepShown;
    TCEvent<VornGuideGuideEnded> GuideEnded;
    TCEventsFace EventsFace;
};

// The table every object's IVornGuide points at (c_table.cpp), and its IVornGuideEvents
// (c_events_table.cpp).
extern const IVornGuideVtbl kNavigationTable;
extern const IVornGuideEventsVtbl kEventsTable;

}  // namespace guide::capi
