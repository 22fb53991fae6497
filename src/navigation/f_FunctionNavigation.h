// The navigation object: the one object a host holds. It implements the host interface, owns
// its parts and wires them: the loaded guide (guide/TGuide), the guide on screen with its step,
// face and target (shown/TShownGuide), and the overlay window with its tracking, pictures and
// buttons (overlay/). Its operations live in files by concern: f_FunctionNavigation (creation,
// destruction), guide_operations (the host's operations on the guide and the guide on screen),
// face_elements (the host's elements and buttons), overlay_view (showing the guide in the
// overlay window, its messages, the target form and the tracking's view), overlay_input (mouse
// and buttons) and diagnostics_actions (the name path under the mouse, the hotkey and the
// diagnostics window).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_icon_locator.h"
#include "navigation/diagnostics_window.h"
#include "navigation/f_FunctionNavInterface.h"
#include "navigation/guide/guide.h"
#include "navigation/guide/reporter.h"
#include "navigation/hotkey.h"
#include "navigation/overlay/accessible_overlay.h"
#include "navigation/overlay/buttons.h"
#include "navigation/overlay/face_pictures.h"
#include "navigation/overlay/input.h"
#include "navigation/overlay/keyboard.h"
#include "navigation/overlay/overlay_window.h"
#include "navigation/overlay/redraw.h"
#include "navigation/overlay/target_form_hook.h"
#include "navigation/overlay/text_paging.h"
#include "navigation/overlay/tracker.h"
#include "navigation/shown/shown_guide.h"
#include "platform/platform.h"

namespace guide::navigation {

class TFunNavigation : public IFunNavigation,
                       public IFunNavigationEvents,
                       private IOverlayEvents,
                       private ITrackedGuide,
                       private IOverlayInputOwner,
                       private IGuideView,
                       private platform::IControlFormEvents {
  public:
    // The creator chooses the backend; the platform outlives the object.
    explicit TFunNavigation(platform::IPlatform& platform);
    ~TFunNavigation();
    TFunNavigation(const TFunNavigation&) = delete;
    TFunNavigation& operator=(const TFunNavigation&) = delete;

    // IFunNavigation.
    std::int32_t queryInterface(const TGuid& iid, void** object) override;
    std::int32_t addRef() override { return -1; }
    std::int32_t release() override { return -1; }
    std::string getLastError() override { return Reporter.lastError(); }
    std::string getGuideID() override { return Guide.guideId(); }
    TButtonClickEvent getOnButtonClick() override { return OnButtonClick; }
    void setOnButtonClick(TButtonClickEvent event) override { OnButtonClick = std::move(event); }
    std::string getTitle() override { return Shown.state().TitleText; }
    void setTitle(const std::string& title) override { Shown.setTitle(title); }
    std::string getContent() override { return Shown.state().ContentText; }
    void setContent(const std::string& content) override { Shown.setContent(content); }
    void setOnButtonShow(TButtonShowEvent event) override {
        Shown.setOnButtonShow(std::move(event));
    }
    TButtonShowEvent getOnButtonShow() override { return Shown.state().OnButtonShow; }
    TOpenWebProc getOnOpenWeb() override { return OnOpenWeb; }
    void setOnOpenWeb(TOpenWebProc proc) override { OnOpenWeb = proc; }
    bool isRunning() override { return Shown.running(); }
    void setTargetForm(platform::IHostForm* form) override;
    void clickTarget() override;
    bool parseConfig(const std::string& dir, const std::string& file) override;
    void start() override;
    void stop() override;
    void startOnForm(platform::IHostForm* form) override;
    void next() override;
    void previous() override;
    bool setMaskLayer(const std::string& file, const TElementParams& params) override;
    bool setPointer(const std::string& file, const TElementParams& params) override;
    bool setMessageBox(const std::string& file, const TElementParams& params) override;
    bool setHighLight(const std::string& file, const TElementParams& params) override;
    bool setTitleParams(const TElementParams& params) override;
    bool addButton(const TButtonParams& params) override;
    void clearButtons() override;
    void targetControl(platform::IHostControl* control) override;
    void targetRect(std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height) override;
    bool targetPath(const std::string& findPath) override;
    void setLightArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      TVerAlign verAlign, THorAlign horAlign) override;
    void refresh() override;
    void showOnForm(platform::IHostForm* form) override;
    void getPathAtCursor(std::string& classNames, std::string& findPath, std::string& menuPath,
                         std::string& names) override;
    bool loadSteps(const std::string& dir, const std::string& file, std::int32_t& count) override;
    bool loadStepsXml(const std::string& xml, std::int32_t& count) override;

    // IFunNavigationEvents.
    TStepShownEvent getOnStepShown() override { return OnStepShown; }
    void setOnStepShown(TStepShownEvent event) override { OnStepShown = std::move(event); }
    TGuideEndedEvent getOnGuideEnded() override { return OnGuideEnded; }
    void setOnGuideEnded(TGuideEndedEvent event) override { OnGuideEnded = std::move(event); }

    // Where log texts go; the default discards them. An empty sink restores the default.
    void setLogSink(TLogSink sink) { Reporter.setLogSink(std::move(sink)); }

    void redrawOverlay() override;
    // Shows the overlay at the bottom of the z-order; attached, it sits on the desktop among the
    // icons, owned by the desktop's list view.
    void placeOnDesktop(bool attach) override;
    // The diagnostics hotkey (diagnostics_actions): registering gives the old registration up
    // first; false when the text does not convert or the combination is taken.
    bool registerHotKey(const std::string& shortcut);
    void unregisterHotKey();
    // Builds the diagnostics window when there is none (and attaches its events again when there
    // is), then registers the first free of the five shortcuts, logging it in the window.
    void showDiagnostics();
    // The path of the window under the mouse, shown in the diagnostics window.
    void lookupAtCursor();

    // The parts, for the host's tools and the tests.
    const TNavState& state() const { return Shown.state(); }
    TShownGuide& shown() { return Shown; }
    TGuide& guide() { return Guide; }
    TOverlayWindow& window() { return Window; }
    TTracker& tracker() { return Tracker; }
    desktop::TDesktopIconLocator& locator() { return Locator; }
    TFacePictures& pictures() { return Pictures; }
    TButtons& buttons() { return Buttons; }
    TTextPaging& paging() { return Paging; }
    const TOverlayRedraw& redraw() const { return Redraw; }
    TOverlayInput& input() { return Input; }
    TAccessibleOverlay& accessible() { return *Accessible; }
    // The registered diagnostics hotkey's identifier, 0 for none.
    std::int32_t hotKeyID() const { return HotKey.id(); }
    // The shortcut text of the registered hotkey; empty when none is registered.
    const std::string& hotKeyShortCut() const { return HotKey.shortCut(); }
    // The diagnostics window; null until it is first opened.
    TDiagnosticsWindow* diagnostics() { return Diagnostics.get(); }
    // How often a redraw was asked for, shown or not.
    std::int32_t redrawRequests() const { return RedrawRequests; }

  private:
    // The overlay window's events.
    bool onOverlayMessage(platform::Message& message) override;
    void onOverlayPosChanging(platform::WindowPos& pos) override;
    void onOverlayOpening() override;
    void onOverlayShown() override;
    void onOverlayHidden() override;
    void onOverlayMouseDown(platform::MouseButton button, std::uint32_t shift,
                            platform::Point client) override;
    void onOverlayMouseMove(std::uint32_t shift, platform::Point client) override;
    void onOverlayMouseUp(platform::MouseButton button, std::uint32_t shift,
                          platform::Point client) override;

    // The target form.
    void onTargetMessage(platform::Message& message);

    // What the input asks of the object (overlay_input); frameRect serves the tracking too.
    bool isScrollable() const override { return Paging.scrollable(); }
    void scrollLines(std::int32_t delta) override;
    void dragThumb(std::int32_t clientY) override;
    void pressOutsideButtons() override;
    void finishGuide(bool closeApplication) override;
    void closeGuide() override;
    void openWeb() override;
    void hostAction(TButtonState& button) override;

    bool onAppMessage(platform::Message& message);
    // The keyboard of a guide that asks for it (overlay_input): true when the key was the guide's.
    bool keyboardOn() const;
    bool takeKey(const platform::Message& message);
    void pressDrawnButton(std::int32_t index);
    void moveFocusRing(std::int32_t index);
    // The diagnostics window's events and its buttons' actions.
    bool onHotKey(platform::Message& message);
    void onKeyDown(std::uint16_t& key, std::uint32_t shift) override;
    void onButtonClick(platform::ControlId button) override;
    void onDpiChanged(std::int32_t dpi) override;
    void reloadGuide();
    void deleteHistoryFile();
    void copyFindPath();
    // F6: the host's windows to a file beside the guide, for guide-check and guide-preview.
    void saveHostWindows();
    void onFocusTargetForm(const platform::Message& message);
    bool setFaceElement(TFaceElement element, const std::string& file,
                        const TElementParams& params);

    // Showing the guide on screen in the overlay window.
    platform::Rect workArea() const override { return Platform.windows().workArea(); }
    platform::Point overlayOrigin() const override;
    std::int32_t dpiAt(const platform::Rect& area) const override {
        return Platform.windows().dpiAt(area);
    }
    void followTargetForm(platform::IHostForm* form) override;
    void lookingFor(const std::vector<std::string>&) override {}
    void showOverlay(platform::IHostForm* targetForm) override;
    void followDesktopIcon() override;
    void hideOverlay() override;
    void stepShown(const TStepsCfg& step, TStepProgress progress) override;
    void guideEnded(TGuideEndReason reason, const std::string& text) override;

    // The tracking's view of the guide on screen.
    bool running() const override { return Shown.running(); }
    platform::IHostForm* targetForm() const override { return Shown.state().TargetForm; }
    const std::string* desktopIcon() const override;
    platform::Box frameRect() const override { return Shown.state().FrameRect; }
    platform::Box targetRect() const override { return Shown.state().TargetRect; }
    void setTargetRect(const platform::Box& target) override { Shown.moveTarget(target); }
    platform::Rect messageBoxContent() override;
    bool getDesktopIconRect(const std::string& caption, platform::Rect& rect) override;
    void reattachTargetForm() override { setTargetForm(Shown.state().TargetForm); }
    void log(const std::string& text) override { Reporter.log(text); }

    platform::IPlatform& Platform;
    TReporter Reporter;
    TGuide Guide;
    TButtonClickEvent OnButtonClick;
    TOpenWebProc OnOpenWeb = nullptr;
    TStepShownEvent OnStepShown;
    TGuideEndedEvent OnGuideEnded;
    TTextPaging Paging;
    std::int32_t RedrawRequests = 0;
    // Empty before the window exists, which may send messages at once; made at the end of the
    // construction, once everything it reads is there, and dropped first.
    std::unique_ptr<TAccessibleOverlay> Accessible;
    bool Redrawing = false;    // the canvas is being composed (a host's filter may run)
    bool RedrawAgain = false;  // a redraw was asked for meanwhile
    // Before the window, so that what the window's last messages ask of it is still there; it
    // only keeps the parts it works over until the constructor's body.
    TShownGuide Shown;
    // Created in this order, so the window goes last, after everything that refers to it.
    TOverlayWindow Window;
    TButtons Buttons;
    TOverlayInput Input;
    TTargetFormHook TargetHook;
    TTracker Tracker;
    desktop::TDesktopIconLocator Locator;
    TFacePictures Pictures;
    TOverlayRedraw Redraw{Platform.textMetrics()};
    THotKey HotKey{Platform.hotKeys(), Window.handle()};
    std::unique_ptr<TDiagnosticsWindow> Diagnostics;
};

}  // namespace guide::navigation
