#include "platform/win32/backend.h"

#include "platform/win32/internal.h"
#include "platform/win32/layered_window.h"

namespace guide::platform::win32 {

namespace {

class Win32Platform final : public IPlatform {
  public:
    IApplication& application() override { return *application_; }
    ITimers& timers() override { return *timers_; }
    ISystem& system() override { return *system_; }
    IFiles& files() override { return *files_; }
    IProfileFiles& profiles() override { return *profiles_; }
    IFontFamilies& fontFamilies() override { return *fontFamilies_; }
    IWindows& windows() override { return *windows_; }
    IForms& forms() override { return *forms_; }
    IHostScreen& screen() override { return *screen_; }
    IShell& shell() override { return *shell_; }
    ITextMetrics& textMetrics() override { return *textMetrics_; }
    IMouse& mouse() override { return *mouse_; }
    ILayeredWindows& layeredWindows() override { return *layered_; }
    IHotKeys& hotKeys() override { return *hotKeys_; }
    IClipboard& clipboard() override { return *clipboard_; }
    IControlForms& controlForms() override { return *controlForms_; }
    IAccessibility& accessibility() override { return *accessibility_; }

  private:
    // Declared in the order of need: the screen's hooks and the forms go before the application
    // window they may be owned by.
    std::unique_ptr<IApplication> application_ = createApplication();
    std::unique_ptr<ITimers> timers_ = createTimers();
    std::unique_ptr<ISystem> system_ = createSystem();
    std::unique_ptr<IFiles> files_ = createFiles();
    std::unique_ptr<IProfileFiles> profiles_ = createProfileFiles();
    std::unique_ptr<IFontFamilies> fontFamilies_ = createFontFamilies();
    std::unique_ptr<IWindows> windows_ = createWindows();
    std::unique_ptr<IForms> forms_ = createForms();
    std::unique_ptr<IHostScreen> screen_ = createHostScreen();
    std::unique_ptr<IShell> shell_ = createShell();
    std::unique_ptr<ITextMetrics> textMetrics_ = createNativeTextMetrics();
    std::unique_ptr<IMouse> mouse_ = createMouse();
    std::unique_ptr<ILayeredWindows> layered_ = makeLayeredWindows();
    std::unique_ptr<IHotKeys> hotKeys_ = createHotKeys();
    std::unique_ptr<IClipboard> clipboard_ = createClipboard();
    std::unique_ptr<IControlForms> controlForms_ = createControlForms();
    std::unique_ptr<IAccessibility> accessibility_ = createAccessibility();
};

}  // namespace

std::unique_ptr<IPlatform> createPlatform() {
    return std::make_unique<Win32Platform>();
}

}  // namespace guide::platform::win32
