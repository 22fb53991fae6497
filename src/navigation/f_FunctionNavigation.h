// The navigation object: the one object a host holds. It implements the host interface, owns the
// loaded guide (guide/TGuide) and the overlay window, and keeps the state of the guide on screen.
// Each concern lives in its own file: f_FunctionNavigation (creation, destruction),
// f_NavProperties (texts, events, targets), f_NavElements, f_NavButtons, f_NavTargetForm,
// f_NavWindow (messages and showing), f_NavLayout, f_NavFaces (pictures of a face),
// f_NavSequencing, f_NavNotYet (operations that report they are not available).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigation/f_FunctionNavInterface.h"
#include "navigation/f_NavPictures.h"
#include "navigation/guide/config_records.h"
#include "navigation/guide/guide.h"
#include "navigation/guide/reporter.h"
#include "navigation/guide/steps_records.h"
#include "platform/platform.h"
#include "xml/xml.h"

namespace guide::navigation {

// X, Y, Width, Height.
struct TNavRect {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    friend bool operator==(const TNavRect&, const TNavRect&) = default;
};

// The four file names last given to the overlay pictures.
struct TPreImageLoad {
    std::string MaskImage;
    std::string HighLightImage;
    std::string PointerImage;
    std::string MessageBoxImage;
    friend bool operator==(const TPreImageLoad&, const TPreImageLoad&) = default;
};

// Request bits in the tracking timer's tag.
namespace track {
constexpr std::int32_t kReshow = 2;
constexpr std::int32_t kCheckActive = 4;
constexpr std::int32_t kRereadBounds = 8;
constexpr std::int32_t kTickRunning = 0x100;
}  // namespace track

class TFunNavigation : public IFunNavigation,
                       private platform::IFormEvents,
                       private platform::IInputEvents,
                       private platform::IFreeNotificationSink {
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
    std::string getTitle() override { return TitleText; }
    void setTitle(const std::string& title) override;
    std::string getContent() override { return ContentText; }
    void setContent(const std::string& content) override;
    void setOnButtonShow(TButtonShowEvent event) override { OnButtonShow = std::move(event); }
    TButtonShowEvent getOnButtonShow() override { return OnButtonShow; }
    TOpenWebProc getOnOpenWeb() override { return OnOpenWeb; }
    void setOnOpenWeb(TOpenWebProc proc) override { OnOpenWeb = proc; }
    bool isRunning() override { return Running; }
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

    // Where log texts go; the default discards them. An empty sink restores the default.
    void setLogSink(TLogSink sink) { Reporter.setLogSink(std::move(sink)); }
    // The loaded guide: faces, steps, history, file names.
    TGuide& guide() { return Guide; }
    const TGuide& guide() const { return Guide; }

    // Faces and pictures.
    void applyFace(const TContentCfg* face);
    void reloadChangedPictures();
    bool loadPicture(image::TGdipImage& picture, const std::string& label, const std::string& file);

    // Layout.
    void invalidateLayout() { TopLine = -1; }
    bool layoutValid() const { return TopLine >= 0; }
    bool isScrollable() const { return VisibleLineCount < LineCount; }
    void applyLightArea(const TParamsCfg& params);
    static void placeInContainer(TNavRect& rect, const TNavRect& container,
                                 const TParamsCfg& params);
    void redrawOverlay();

    // Buttons.
    void createScrollParts();
    bool loadButtonImage(const std::shared_ptr<TButtonState>& button, const std::string& action,
                         const std::string& file, bool system, TButtonShowEvent showFilter);
    std::shared_ptr<TButtonState> createButton(const TButtonState& configured);
    bool scrollPartShown(const std::string& action);

    // The target form.
    void detachTargetForm(bool removeNotification);
    void targetWindowHook(platform::Message& message);
    void onTargetPosChanging(platform::WindowPos& pos);
    bool isFrameVisible();
    bool isDesktopIconStep() const;

    // Records the current step (or every step) in the history file.
    void markShown(bool all) { Guide.markShown(all, CurrentStep); }

    // The overlay's own window.
    platform::WindowHandle handle() const { return Form ? Form->handle() : platform::kNoWindow; }
    bool showing() const { return Form && Form->showing(); }
    // Each show covers the primary screen and redraws.
    void showOverlay() { Form->show(); }
    void hideOverlay() { Form->hide(); }

    // Engine state.
    std::int32_t StepIndex = 0;
    const TStepsCfg* CurrentStep = nullptr;
    std::string CurrentFormID;
    TContentCfg Face;
    std::string TitleText;
    std::string ContentText;
    TNavRect FrameRect;
    TNavRect TargetRect;
    platform::IHostForm* TargetForm = nullptr;
    platform::IHostControl* TargetControl = nullptr;
    bool Running = false;
    std::vector<std::shared_ptr<TButtonState>> Buttons;
    TButtonClickEvent OnButtonClick;
    TButtonShowEvent OnButtonShow;
    TOpenWebProc OnOpenWeb = nullptr;
    std::int32_t HotKeyID = 0;

    // Presentation state.
    platform::IHostForm::WindowProc SavedWindowProc;
    bool TargetHooked = false;  // our hook is the target form's procedure
    platform::WindowHandle DesktopListView = platform::kNoWindow;
    TPreImageLoad PreImageLoad;
    std::unique_ptr<image::TGdipImage> MaskPicture;
    std::unique_ptr<image::TGdipImage> HighLightPicture;
    std::unique_ptr<image::TGdipImage> PointerPicture;
    std::unique_ptr<image::TGdipImage> MessageBoxPicture;
    std::shared_ptr<TButtonState> PageUpPart;
    std::shared_ptr<TButtonState> PageDownPart;
    std::shared_ptr<TButtonState> PagePosPart;
    std::shared_ptr<TButtonState> HotButton;
    std::int32_t TopLine = -1;  // -1: the text layout is invalid
    std::int32_t LineCount = 0;
    std::int32_t VisibleLineCount = 0;
    std::unique_ptr<platform::ITimer> TrackTimer;
    std::int32_t TrackTimerTag = 0;
    std::unique_ptr<platform::ITimer> ScrollRepeatTimer;
    // How often a redraw was asked for, shown or not (the composition counts only when showing).
    std::int32_t RedrawRequests = 0;

  private:
    // Form events.
    bool onMessage(platform::Message& message) override;
    void onWindowPosChanging(platform::WindowPos& pos) override;
    void onShow() override;
    // Input.
    void onMouseDown(platform::MouseButton button, std::uint32_t shift,
                     platform::Point client) override;
    void onMouseMove(std::uint32_t shift, platform::Point client) override;
    void onMouseUp(platform::MouseButton button, std::uint32_t shift,
                   platform::Point client) override;
    void onKeyDown(std::uint16_t& key, std::uint32_t shift) override;
    // Free notification of the target form.
    void onFormFreed(platform::IHostForm& form) override;

    bool onAppMessage(platform::Message& message);
    void onFocusTargetForm(const platform::Message& message);
    void trackTimerTick();
    void scrollRepeatTick();
    void copyElementParams(const TElementParams& source, TParamsCfg& target) const;
    bool setFaceElement(const std::string& file, const TElementParams& params, std::string& image,
                        TParamsCfg& target);
    // Reports that an operation is not available, and returns.
    void notYet(const std::string& operation);
    bool resolveTargetAtLoad(const TStepsCfg& step);

    platform::IPlatform& Platform;
    TReporter Reporter;
    TGuide Guide;
    std::unique_ptr<platform::IForm> Form;
};

}  // namespace guide::navigation
