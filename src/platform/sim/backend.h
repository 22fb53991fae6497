// The simulated platform: a desktop in memory for fast, deterministic tests of the core.
//
// Implemented:
// - a 1920 × 1080 screen (work area 1920 × 1040) and a window tree: classes, titles, styles,
//   owners, bounds, visibility, z-order with a topmost band, children, WindowFromPoint;
// - focus, the active and the foreground window, a cursor that the mouse service moves and
//   clicks with (SimMouse);
// - forms made through IForms, told the same things as real ones (messages, WM_WINDOWPOSCHANGING
//   as onWindowPosChanging before every move, size or z-order change, show and hide), and mouse
//   and key input routed to the form under the cursor or with the focus;
// - the application object: its own hidden window, a hidden 0 × 0 main form, a message loop and
//   processMessages over one queue with the application-wide hook, on a virtual clock;
// - timers fired by that clock (advance(ms)), one tick per due time, never while sleeping;
// - named mutexes, an in-memory file system with Windows names (case-insensitive, "\" or "/"),
//   debugger output kept in the call log, host forms and controls and the screen's form list,
//   profile files (kept apart from the file system), a fixed list of font families and one
//   fixed-metric font for text measurement (text_metrics.h);
// - the shell's processes beside ours, with their desktop windows, remote memory and list views
//   (shell.h);
// - global atoms counted by reference and hotkeys held by one window each, another program's
//   taken combinations and key presses that post WM_HOTKEY (hotkeys.h); a clipboard of text;
// - windows of plain controls as child windows of the tree, laid out again by their anchors,
//   their buttons pressed by the mouse (control_forms.h);
// - screen readers: a window's answer to WM_GETOBJECT names its object, which a test reads as a
//   reader would, and the changes windows tell readers (accessibility.h);
// - a log of every platform call with its arguments (calls()).
// Showing, moving or raising a window activates it unless SWP_NOACTIVATE is asked or the window
// has WS_EX_NOACTIVATE. An owned window never goes below its owner's top-level window.
// Not simulated: pixels (layered windows take input everywhere), owned windows following a
// raised owner, other processes than the shell's, and messages the system would send by itself
// (WM_ACTIVATEAPP and the like: tests send them with sendMessage).
//
// Never chosen by accident: a test makes a SimPlatform by name and hands it over.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/accessibility.h"
#include "platform/sim/calls.h"
#include "platform/sim/clipboard.h"
#include "platform/sim/control_forms.h"
#include "platform/sim/desktop.h"
#include "platform/sim/font_families.h"
#include "platform/sim/hotkeys.h"
#include "platform/sim/layered_window.h"
#include "platform/sim/profile.h"
#include "platform/sim/screen.h"
#include "platform/sim/shell.h"
#include "platform/sim/text_metrics.h"

namespace guide::platform::sim {

class SimApplication : public IApplication {
  public:
    explicit SimApplication(SimDesktop& desktop);
    void initialize() override;
    WindowHandle handle() const override { return handle_; }
    void createHiddenMainForm() override;
    void run() override;
    void terminate() override;
    void processMessages() override;
    void bringToFront() override;
    bool isMinimized() const override;
    void setMessageHook(MessageHook hook) override;

    WindowHandle mainForm() const { return mainForm_; }
    bool terminated() const { return terminated_; }
    bool hasMessageHook() const { return static_cast<bool>(desktop_.hook); }
    // run() also returns when the virtual clock reaches this many milliseconds after it began,
    // which stands for Windows ending the program (log-off or shutdown).
    void setRunLimit(std::uint64_t ms) { runLimit_ = ms; }
    bool runHitLimit() const { return runHitLimit_; }
    void setMinimized(bool minimized);

  private:
    SimDesktop& desktop_;
    WindowHandle handle_ = kNoWindow;
    WindowHandle mainForm_ = kNoWindow;
    bool terminated_ = false;
    std::uint64_t runLimit_ = 600000;
    bool runHitLimit_ = false;
};

class SimTimers : public ITimers {
  public:
    explicit SimTimers(SimDesktop& desktop) : desktop_(desktop) {}
    std::unique_ptr<ITimer> createTimer() override;

  private:
    SimDesktop& desktop_;
};

class SimSystem : public ISystem {
  public:
    explicit SimSystem(SimDesktop& desktop) : desktop_(desktop) {}
    void sleep(std::uint32_t milliseconds) override;
    std::string executablePath() const override;
    void debugOutput(const std::string& text) override;
    std::unique_ptr<INamedMutex> createMutex(const std::string& name, bool initialOwner) override;

    void setExecutablePath(std::string path) { executablePath_ = std::move(path); }
    // Open handles of the named mutex (0 when nobody holds one), and whether one owns it.
    int mutexHandles(const std::string& name) const;
    bool mutexOwned(const std::string& name) const;

    struct MutexState {
        int handles = 0;
        bool owned = false;
    };

  private:
    SimDesktop& desktop_;
    std::string executablePath_ = "C:\\App\\VornGuide.exe";
    std::map<std::string, MutexState> mutexes_;
};

class SimFiles : public IFiles {
  public:
    explicit SimFiles(SimDesktop& desktop);
    bool fileExists(const std::string& path) const override;
    bool directoryExists(const std::string& path) const override;
    std::optional<std::string> readFile(const std::string& path) const override;
    bool writeFile(const std::string& path, const std::string& content) override;
    bool removeFile(const std::string& path) override;
    bool createDirectory(const std::string& path) override;
    std::string localAppDataFolder() const override;

    // Test set-up: the file and every folder above it come into being.
    void addFile(const std::string& path, const std::string& content);
    void addDirectory(const std::string& path);
    // Every file, by its full name as first written.
    std::vector<std::string> fileNames() const;
    // The user's local application data folder (default "C:\Users\User\AppData\Local\",
    // which exists); empty for a system that names none.
    void setLocalAppDataFolder(std::string folder);

  private:
    std::string key(const std::string& path) const;
    std::string parentKey(const std::string& key) const;

    SimDesktop& desktop_;
    // Relative names are taken against the program's folder.
    const std::string current_ = "C:\\App\\";
    std::string localAppData_ = "C:\\Users\\User\\AppData\\Local\\";
    struct File {
        std::string name;
        std::string content;
    };
    std::map<std::string, File> files_;
    std::set<std::string> directories_;
};

class SimWindows : public IWindows {
  public:
    explicit SimWindows(SimDesktop& desktop) : desktop_(desktop) {}
    std::uint32_t style(WindowHandle window) const override;
    void setStyle(WindowHandle window, std::uint32_t style) override;
    std::uint32_t exStyle(WindowHandle window) const override;
    void setExStyle(WindowHandle window, std::uint32_t exStyle) override;
    WindowHandle owner(WindowHandle window) const override;
    void setOwner(WindowHandle window, WindowHandle owner) override;
    void setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                      std::int32_t cx, std::int32_t cy, std::uint32_t flags) override;
    Rect windowRect(WindowHandle window) const override;
    bool isWindow(WindowHandle window) const override;
    WindowHandle windowFromPoint(Point screen) const override;
    WindowHandle activeWindow() const override;
    bool setForegroundWindow(WindowHandle window) override;
    void setFocus(WindowHandle window) override;
    bool postMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    Point screenSize() const override;
    Rect workArea() const override;
    std::int32_t dpiAt(const Rect& area) const override;
    std::uint32_t shiftState() const override { return desktop_.heldShift; }

  private:
    SimDesktop& desktop_;
};

class SimForms : public IForms {
  public:
    explicit SimForms(SimDesktop& desktop) : desktop_(desktop) {}
    std::unique_ptr<IForm> createForm(const FormParams& params, IFormEvents* events,
                                      IInputEvents* input) override;

  private:
    SimDesktop& desktop_;
};

// The profile files as the program reaches them: every call goes into the log, then to the store.
class SimRecordedProfiles : public IProfileFiles {
  public:
    SimRecordedProfiles(SimDesktop& desktop, SimProfileFiles& store)
        : desktop_(desktop), store_(store) {}
    bool writeString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool writeStrings(const std::string& file, const std::string& section,
                      const Entries& entries) override;
    void forEachKeyName(const std::string& file, const std::string& section,
                        const NameVisitor& visit) const override;
    bool writeSection(const std::string& file, const std::string& section,
                      const Entries& entries) override;

  private:
    SimDesktop& desktop_;
    SimProfileFiles& store_;
};

class SimRecordedFontFamilies : public IFontFamilies {
  public:
    SimRecordedFontFamilies(SimDesktop& desktop, SimFontFamilies& list)
        : desktop_(desktop), list_(list) {}
    std::vector<std::string> families() const override;

  private:
    SimDesktop& desktop_;
    SimFontFamilies& list_;
};

class SimPlatform;

// The cursor of the simulated desktop; moving it and clicking reach our form under it, as the
// user's own mouse does.
class SimMouse final : public IMouse {
  public:
    explicit SimMouse(SimPlatform& platform) : platform_(platform) {}
    Point cursorPos() const override;
    void setCursorPos(Point screen) override;
    void leftClick() override;
    // Where every synthetic click went, in order.
    const std::vector<Point>& clicks() const { return clicks_; }

  private:
    SimPlatform& platform_;
    std::vector<Point> clicks_;
};

// The platform a test asks for by name. Everything it offers beyond IPlatform is for tests:
// the clock, the call log, the window tree, input, host forms and files.
class SimPlatform : public IPlatform {
  public:
    SimPlatform();
    IApplication& application() override { return application_; }
    ITimers& timers() override { return timers_; }
    ISystem& system() override { return system_; }
    IFiles& files() override { return files_; }
    IProfileFiles& profiles() override { return recordedProfiles_; }
    IFontFamilies& fontFamilies() override { return recordedFontFamilies_; }
    IWindows& windows() override { return windows_; }
    IForms& forms() override { return forms_; }
    IHostScreen& screen() override { return screen_; }
    IShell& shell() override { return shell_; }
    ITextMetrics& textMetrics() override { return textMetrics_; }
    IMouse& mouse() override { return mouse_; }
    ILayeredWindows& layeredWindows() override { return layered_; }
    IHotKeys& hotKeys() override { return hotKeys_; }
    IClipboard& clipboard() override { return clipboard_; }
    IControlForms& controlForms() override { return controlForms_; }
    IAccessibility& accessibility() override { return accessibility_; }
    SimAccessibility& simAccessibility() { return accessibility_; }
    SimLayeredWindows& simLayeredWindows() { return layered_; }
    SimHotKeys& simHotKeys() { return hotKeys_; }
    SimClipboard& simClipboard() { return clipboard_; }
    SimControlForms& simControlForms() { return controlForms_; }

    SimApplication& simApplication() { return application_; }
    SimSystem& simSystem() { return system_; }
    SimFiles& simFiles() { return files_; }
    SimProfileFiles& simProfiles() { return profiles_; }
    SimFontFamilies& simFontFamilies() { return fontFamilies_; }
    SimHostScreen& simScreen() { return screen_; }
    SimShell& simShell() { return shell_; }
    SimDesktop& desktop() { return desktop_; }
    SimMouse& simMouse() { return mouse_; }

    // The virtual clock: advance fires what falls due on the way, in time order.
    std::uint64_t now() const { return desktop_.now(); }
    void advance(std::uint64_t ms) { desktop_.advance(ms); }

    SimCallLog& calls() { return desktop_.calls; }
    const SimWindow* window(WindowHandle handle) const { return desktop_.window(handle); }
    WindowHandle focusWindow() const { return desktop_.focus; }
    WindowHandle foregroundWindow() const { return desktop_.foreground; }
    bool isVisible(WindowHandle window) const { return desktop_.isVisible(window); }
    // The enabled timers, with their intervals.
    std::vector<const SimTimerState*> timerStates() const { return desktop_.timers(); }

    // Input as a user gives it: to the form of ours under the cursor (mouse) or with the focus
    // (keys); a click elsewhere reaches no form.
    void moveCursor(Point screen);
    Point cursor() const { return desktop_.cursor; }
    bool mouseDown(Point screen, MouseButton button = MouseButton::Left, std::uint32_t shift = 0) {
        return mouseButton(screen, button, shift, true);
    }
    bool mouseUp(Point screen, MouseButton button = MouseButton::Left, std::uint32_t shift = 0) {
        return mouseButton(screen, button, shift, false);
    }
    // The key after the form handled it (0 when it was swallowed).
    std::uint16_t keyDown(std::uint16_t key, std::uint32_t shift = 0);
    // SendMessage to any window, bypassing the queue.
    std::intptr_t sendMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wParam = 0,
                              std::intptr_t lParam = 0);

  private:
    IInputEvents* inputAt(Point screen, Point& client);
    bool mouseButton(Point screen, MouseButton button, std::uint32_t shift, bool down);

    SimDesktop desktop_;
    SimApplication application_{desktop_};
    SimTimers timers_{desktop_};
    SimSystem system_{desktop_};
    SimFiles files_{desktop_};
    SimProfileFiles profiles_;
    SimFontFamilies fontFamilies_;
    SimTextMetrics textMetrics_;
    SimMouse mouse_{*this};
    SimLayeredWindows layered_;
    SimRecordedProfiles recordedProfiles_{desktop_, profiles_};
    SimRecordedFontFamilies recordedFontFamilies_{desktop_, fontFamilies_};
    SimWindows windows_{desktop_};
    SimForms forms_{desktop_};
    SimHostScreen screen_{desktop_};
    SimShell shell_{desktop_};
    SimHotKeys hotKeys_{desktop_};
    SimClipboard clipboard_{desktop_};
    SimControlForms controlForms_{desktop_};
    SimAccessibility accessibility_{desktop_};
};

// The sim made the way every backend is made; a test may also hold a SimPlatform by value.
std::unique_ptr<SimPlatform> createPlatform();

}  // namespace guide::platform::sim
