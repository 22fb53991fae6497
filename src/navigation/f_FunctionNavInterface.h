// The host interface of the navigation object: the records a host passes in and the 37
// operations it drives the guide with. The interface does not own the object: its reference
// counting never frees it; the object lives until whoever created it destroys it.
#pragma once

#include <cstdint>
#include <string>

#include "navigation/guide/config_records.h"
#include "navigation/nav_events.h"
#include "navigation/shown/navigation_error.h"
#include "platform/host.h"

namespace guide::navigation {

struct TGuid {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
    friend bool operator==(const TGuid&, const TGuid&) = default;
};

// {0E900BF8-1F69-4AAD-A2D6-9266960DAC42}
inline constexpr TGuid IID_IFunNavigation{
    0x0E900BF8, 0x1F69, 0x4AAD, {0xA2, 0xD6, 0x92, 0x66, 0x96, 0x0D, 0xAC, 0x42}};

// What queryInterface answers.
inline constexpr std::int32_t S_OK_RESULT = 0;
inline constexpr std::int32_t E_NOINTERFACE_RESULT = static_cast<std::int32_t>(0x80004002u);

// The look of one element, as a host gives it. Font is the host's font object; without one the
// element keeps the font it has.
struct TElementParams {
    TVerAlign VerAlign = VATop;
    THorAlign HorAlign = HALeft;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;   // taken only when above 0
    std::int32_t Height = 0;  // taken only when above 0
    std::int32_t KeyColor = 0;
    std::uint8_t AlphaBlend = 0;
    platform::Rect Margins;
    platform::Rect ExtendRect;
    const platform::HostFont* Font = nullptr;  // colour 0x00BBGGRR
};

// One button, as a host adds it. Enabled, Visible and OnShow are part of the record but a
// button always starts enabled, visible and without a filter of its own.
struct TButtonParams {
    std::string Action;
    std::string Caption;
    TButtonContainer Container = RCForm;
    TVerAlign VerAlign = VATop;
    THorAlign HorAlign = HALeft;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;   // 0: the width of one state image
    std::int32_t Height = 0;  // 0: the height of one state image
    const platform::HostFont* Font = nullptr;
    std::uint8_t Enabled = 1;
    std::uint8_t Visible = 1;
    std::string ImageFile;  // empty: "Guide\Image\button.png" below the program's folder
    TButtonShowEvent OnShow;
    TButtonClickEvent OnClick;
};

class IFunNavigation {
  public:
    // Reference counting of a component: never frees the object; both answer -1.
    virtual std::int32_t queryInterface(const TGuid& iid, void** object) = 0;
    virtual std::int32_t addRef() = 0;
    virtual std::int32_t release() = 0;

    virtual std::string getLastError() = 0;                                                 // 1
    virtual std::string getGuideID() = 0;                                                   // 2
    virtual TButtonClickEvent getOnButtonClick() = 0;                                       // 3
    virtual void setOnButtonClick(TButtonClickEvent event) = 0;                             // 4
    virtual std::string getTitle() = 0;                                                     // 5
    virtual void setTitle(const std::string& title) = 0;                                    // 6
    virtual std::string getContent() = 0;                                                   // 7
    virtual void setContent(const std::string& content) = 0;                                // 8
    virtual void setOnButtonShow(TButtonShowEvent event) = 0;                               // 9
    virtual TButtonShowEvent getOnButtonShow() = 0;                                         // 10
    virtual TOpenWebProc getOnOpenWeb() = 0;                                                // 11
    virtual void setOnOpenWeb(TOpenWebProc proc) = 0;                                       // 12
    virtual bool isRunning() = 0;                                                           // 13
    virtual void setTargetForm(platform::IHostForm* form) = 0;                              // 14
    virtual void clickTarget() = 0;                                                         // 15
    virtual bool parseConfig(const std::string& dir, const std::string& file) = 0;          // 16
    virtual void start() = 0;                                                               // 17
    virtual void stop() = 0;                                                                // 18
    virtual void startOnForm(platform::IHostForm* form) = 0;                                // 19
    virtual void next() = 0;                                                                // 20
    virtual void previous() = 0;                                                            // 21
    virtual bool setMaskLayer(const std::string& file, const TElementParams& params) = 0;   // 22
    virtual bool setPointer(const std::string& file, const TElementParams& params) = 0;     // 23
    virtual bool setMessageBox(const std::string& file, const TElementParams& params) = 0;  // 24
    virtual bool setHighLight(const std::string& file, const TElementParams& params) = 0;   // 25
    virtual bool setTitleParams(const TElementParams& params) = 0;                          // 26
    virtual bool addButton(const TButtonParams& params) = 0;                                // 27
    virtual void clearButtons() = 0;                                                        // 28
    virtual void targetControl(platform::IHostControl* control) = 0;                        // 29
    virtual void targetRect(std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height) = 0;          // 30
    virtual bool targetPath(const std::string& findPath) = 0;  // 31
    virtual void setLightArea(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, TVerAlign verAlign,
                              THorAlign horAlign) = 0;       // 32
    virtual void refresh() = 0;                              // 33
    virtual void showOnForm(platform::IHostForm* form) = 0;  // 34
    // The MenuPath result is never written.
    virtual void getPathAtCursor(std::string& classNames, std::string& findPath,
                                 std::string& menuPath, std::string& names) = 0;  // 35
    // The directory is not used.
    virtual bool loadSteps(const std::string& dir, const std::string& file,
                           std::int32_t& count) = 0;                             // 36
    virtual bool loadStepsXml(const std::string& xml, std::int32_t& count) = 0;  // 37

  protected:
    // Nobody frees the object through its interface.
    ~IFunNavigation() = default;
};

// {6F1D2C84-3B7A-4E59-9C0D-51A8E2B47F13}
inline constexpr TGuid IID_IFunNavigationEvents{
    0x6F1D2C84, 0x3B7A, 0x4E59, {0x9C, 0x0D, 0x51, 0xA8, 0xE2, 0xB4, 0x7F, 0x13}};

// The lifecycle of the guide on screen, for hosts that ask queryInterface for it: each step
// shown, with its place and the count of the run, and the end of the guide with its reason.
// A second interface, so that IFunNavigation keeps its table. The events are called on the
// user-interface thread after the overlay shows the step or has gone; an event may call the
// navigation object.
class IFunNavigationEvents {
  public:
    virtual std::int32_t queryInterface(const TGuid& iid, void** object) = 0;
    virtual std::int32_t addRef() = 0;
    virtual std::int32_t release() = 0;

    virtual TStepShownEvent getOnStepShown() = 0;
    virtual void setOnStepShown(TStepShownEvent event) = 0;
    virtual TGuideEndedEvent getOnGuideEnded() = 0;
    virtual void setOnGuideEnded(TGuideEndedEvent event) = 0;

  protected:
    ~IFunNavigationEvents() = default;
};

}  // namespace guide::navigation
