// A small host application that embeds the guide: a main form Form1 with Panel1 holding Button1,
// Edit1 and ListBox1, named for the guide through the platform's host adapter, and a menu
// command that walks the user through Guide\SampleHost.xml over the form.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "navigation/f_FunctionNavigation.h"
#include "platform/platform.h"

namespace guide::examples {

// Commands of Form1's menu.
namespace command {
constexpr UINT kShowTour = 101;
constexpr UINT kResetTour = 102;
constexpr UINT kExit = 103;
}  // namespace command

// The guide's own button action this host answers in OnButtonClick.
inline constexpr const char* kSayHelloAction = "ACSayHello";

class TSampleHost {
  public:
    // Where an "ACOpenWeb" button sends the step's address; the default opens the browser.
    using TWebOpener = std::function<void(const std::string& url)>;

    // platform is the Windows platform; it outlives the host. Form1 is created hidden.
    explicit TSampleHost(platform::IPlatform& platform);
    ~TSampleHost();
    TSampleHost(const TSampleHost&) = delete;
    TSampleHost& operator=(const TSampleHost&) = delete;

    void show(int showCommand);
    // Loads the guide and starts it over Form1; false with the guide's report when nothing shows.
    bool showTour();
    // Forgets which steps were shown, so the whole tour comes again.
    void resetTour();
    void setWebOpener(TWebOpener opener) { webOpener_ = std::move(opener); }
    // Called when the user closes Form1 (the program ends its message loop then).
    void setOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }

    HWND form() const { return form_.get(); }
    HWND panel() const { return panel_; }
    HWND button() const { return button_; }
    HWND edit() const { return edit_; }
    HWND list() const { return list_; }
    // Form1 as the guide sees it.
    platform::IHostForm* hostForm() const;
    navigation::TFunNavigation& navigation() { return *navigation_; }
    std::vector<std::string> listLines() const;
    // What the host heard of the tour's lifecycle, one line per event, as it logs it.
    const std::vector<std::string>& tourLog() const { return tourLog_; }
    std::string lastError() const { return lastError_; }

  private:
    static LRESULT CALLBACK formProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    static LRESULT CALLBACK panelProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    static void openWeb(navigation::TFunNavigation* sender, const std::string& url,
                        std::string& text);
    LRESULT onFormMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    void createControls();
    void nameControls();
    void onGuideButton(const std::string& action, const std::string& caption);
    void addLine(const std::string& line);
    void listenToTheTour();
    void logTour(const std::string& line);
    std::string historyFile() const;

    struct TWindowDestroyer {
        void operator()(HWND window) const noexcept { ::DestroyWindow(window); }
    };

    platform::IPlatform& platform_;
    std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDestroyer> form_;
    // Form1's children go with it.
    HWND panel_ = nullptr;
    HWND button_ = nullptr;
    HWND edit_ = nullptr;
    HWND list_ = nullptr;
    std::unique_ptr<navigation::TFunNavigation> navigation_;
    TWebOpener webOpener_;
    std::function<void()> onClosed_;
    std::string lastError_;
    std::vector<std::string> tourLog_;
};

}  // namespace guide::examples
