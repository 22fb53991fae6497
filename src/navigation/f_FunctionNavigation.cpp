// Creation and destruction of the navigation object, in the order the rest of the system
// relies on.
#include "navigation/f_FunctionNavigation.h"

#include "navigation/guide/guide_file_names.h"

namespace guide::navigation {

// Everything starts cleared: no saved procedure, no events, no step, no hotkey, no list view, no
// target, no picture names, no title. The overlay window comes first, layered and never
// activated; then the scroll-bar parts (their pictures are below the program's folder) and the
// input with its scroll-repeat timer, the target-form hook, the tracking timer and the four
// pictures; then the application-wide hook (the mouse wheel), the default face and its
// pictures; last what screen readers are shown.
TFunNavigation::TFunNavigation(platform::IPlatform& platform)
    : Platform(platform),
      Guide(platform.files(), platform.profiles(), platform.fontFamilies(),
            folderOf(platform.system().executablePath()), Reporter),
      Shown(TShownGuideParts{Guide, Reporter, platform.files(), platform.screen(), Locator,
                             Pictures, Buttons, Paging, *this}),
      Window(platform.forms(), platform.windows(), *this),
      Buttons(platform.files(), platform.system(), Guide.appDir(),
              [this] { return Paging.scrollable(); }),
      Input(Buttons, *this, platform.mouse(), platform.timers()),
      TargetHook([this](platform::Message& message) { onTargetMessage(message); },
                 [this](platform::IHostForm& form) { Shown.targetFormFreed(form); }),
      Tracker(platform.timers(), platform.windows(), platform.application(), platform.screen(),
              Window, *this),
      Locator(platform.shell()),
      Pictures(platform.files(), platform.system(), Reporter) {
    Platform.application().setMessageHook(
        [this](platform::Message& message) { return onAppMessage(message); });
    Shown.takeDefaultFace();
    Accessible = std::make_unique<TAccessibleOverlay>(
        Platform.accessibility(), Platform.windows(), Window.handle(),
        TAccessibleOverlay::TSource{
            [this] { return Window.showing(); },
            [this]() -> const TDrawnOverlay& { return Redraw.drawn(); },
            [this]() -> const std::string& { return Shown.state().TitleText; },
            [this]() -> const std::string& { return Shown.state().ContentText; }},
        [this](TButtonState& button) { Input.pressButton(button); });
}

TFunNavigation::~TFunNavigation() {
    Accessible.reset();
    HotKey.unregisterHotKey();
    Buttons.clear();
    Platform.application().setMessageHook({});
    TargetHook.detach(true);
    Guide.clearSteps();
    Guide.clearFaces();
}

std::int32_t TFunNavigation::queryInterface(const TGuid& iid, void** object) {
    if (object == nullptr) {
        return E_NOINTERFACE_RESULT;
    }
    if (iid == IID_IFunNavigation) {
        *object = static_cast<IFunNavigation*>(this);
        return S_OK_RESULT;
    }
    if (iid == IID_IFunNavigationEvents) {
        *object = static_cast<IFunNavigationEvents*>(this);
        return S_OK_RESULT;
    }
    *object = nullptr;
    return E_NOINTERFACE_RESULT;
}

}  // namespace guide::navigation
