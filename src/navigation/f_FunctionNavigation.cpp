// Creation and destruction of the navigation object, in the order the rest of the system
// relies on.
#include "navigation/f_FunctionNavigation.h"

#include "navigation/guide/guide_file_names.h"

namespace guide::navigation {

namespace {

platform::FormParams overlayParams() {
    platform::FormParams params;
    params.style = platform::style::kPopup;  // exactly WS_POPUP, no parent window
    params.exStyle = platform::style::kExToolWindow;
    params.classStyle = platform::style::kClassSaveBits;
    params.owner = platform::kNoWindow;
    return params;
}

}  // namespace

TFunNavigation::TFunNavigation(platform::IPlatform& platform)
    : Platform(platform),
      Guide(platform.files(), platform.profiles(), platform.fontFamilies(),
            folderOf(platform.system().executablePath()), Reporter) {
    Guide.setTargetProbe([this](const TStepsCfg& step) { return resolveTargetAtLoad(step); });
    Guide.setOnStepsFreed([this] { CurrentStep = nullptr; });
    Form = Platform.forms().createForm(overlayParams(), this, this);

    // 1. Everything starts cleared (the member initialisers): no saved procedure, no events, no
    //    step, no hotkey, no list view, no target, no picture names, no title.
    // 2. The scroll-repeat timer, owned by nobody but this object.
    ScrollRepeatTimer = Platform.timers().createTimer();
    ScrollRepeatTimer->setInterval(1000);
    ScrollRepeatTimer->setEnabled(false);
    ScrollRepeatTimer->setOnTimer([this] { scrollRepeatTick(); });
    // 3. The button list and the scroll-bar parts; their pictures are below the program's folder.
    createScrollParts();
    // 4. Faces and steps start empty.
    // 5. The tracking timer.
    TargetForm = nullptr;
    TrackTimer = Platform.timers().createTimer();
    TrackTimer->setEnabled(false);
    TrackTimer->setInterval(50);
    TrackTimer->setOnTimer([this] { trackTimerTick(); });
    // 6. A layered window that never takes the activation.
    auto& windows = Platform.windows();
    windows.setExStyle(handle(), windows.exStyle(handle()) | platform::style::kExNoActivate |
                                     platform::style::kExLayered);
    // 7. The four overlay pictures.
    MaskPicture = std::make_unique<image::TGdipImage>(&Platform.system());
    HighLightPicture = std::make_unique<image::TGdipImage>(&Platform.system());
    PointerPicture = std::make_unique<image::TGdipImage>(&Platform.system());
    MessageBoxPicture = std::make_unique<image::TGdipImage>(&Platform.system());
    Running = false;
    // 8. The default face.
    Guide.setDefaultFace(Face);
    // 9. The application-wide hook (the mouse wheel).
    Platform.application().setMessageHook(
        [this](platform::Message& message) { return onAppMessage(message); });
    // 10. The default pictures.
    applyFace(&Face);
}

TFunNavigation::~TFunNavigation() {
    CurrentStep = nullptr;
    clearButtons();
    ScrollRepeatTimer.reset();
    Platform.application().setMessageHook({});
    detachTargetForm(true);
    MaskPicture.reset();
    HighLightPicture.reset();
    PointerPicture.reset();
    MessageBoxPicture.reset();
    HotButton.reset();
    PageUpPart.reset();
    PageDownPart.reset();
    PagePosPart.reset();
    Buttons.clear();
    Guide.clearSteps();
    Guide.clearFaces();
    // The form goes last, with the tracking timer it owns.
    TrackTimer.reset();
    Form.reset();
}

std::int32_t TFunNavigation::queryInterface(const TGuid& iid, void** object) {
    if (object == nullptr) {
        return E_NOINTERFACE_RESULT;
    }
    if (iid == IID_IFunNavigation) {
        *object = static_cast<IFunNavigation*>(this);
        return S_OK_RESULT;
    }
    *object = nullptr;
    return E_NOINTERFACE_RESULT;
}

}  // namespace guide::navigation
