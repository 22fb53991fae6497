// The diagnostics for guide authors: the name path of the window under the mouse, the hotkey
// that opens the diagnostics window with it, and what the window's buttons, F5 and F6 do.
#include <exception>

#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/host_windows.h"
#include "text/blanks.h"

namespace guide::navigation {

namespace {

constexpr std::uint16_t kRefreshKey = 116;      // F5
constexpr std::uint16_t kSaveWindowsKey = 117;  // F6

}  // namespace

void TFunNavigation::getPathAtCursor(std::string& classNames, std::string& findPath,
                                     std::string& /*menuPath*/, std::string& names) {
    const platform::WindowHandle window =
        Platform.windows().windowFromPoint(Platform.mouse().cursorPos());
    const TPathAtCursor path = pathOfWindow(Platform.screen(), window);
    classNames = path.ClassNames;
    findPath = path.FindPath;
    names = path.Names;
}

bool TFunNavigation::registerHotKey(const std::string& shortcut) {
    return HotKey.registerHotKey(shortcut);
}

void TFunNavigation::unregisterHotKey() {
    HotKey.unregisterHotKey();
}

void TFunNavigation::showDiagnostics() {
    platform::IControlFormEvents& events = *this;
    if (!Diagnostics) {
        // It opens in the middle of the primary screen, at that monitor's scale.
        const platform::Point screen = Platform.windows().screenSize();
        Diagnostics = std::make_unique<TDiagnosticsWindow>(
            Platform.controlForms(), Platform.textMetrics(), events,
            Platform.windows().dpiAt(platform::Rect{0, 0, screen.x, screen.y}));
    } else {
        Diagnostics->attach(events);
    }
    const std::string registered = HotKey.registerFirstFree();
    if (!registered.empty()) {
        Diagnostics->addLogLine(internalText("注册热键") + registered + internalText("成功！"));
    }
}

void TFunNavigation::lookupAtCursor() {
    TPathAtCursor path;
    std::string menuPath;
    getPathAtCursor(path.ClassNames, path.FindPath, menuPath, path.Names);
    showDiagnostics();
    Diagnostics->showPath(path);
    Diagnostics->show();
}

void TFunNavigation::onDpiChanged(std::int32_t dpi) {
    if (Diagnostics) {
        Diagnostics->scaleTo(dpi);
    }
}

bool TFunNavigation::onHotKey(platform::Message& message) {
    if (diagnosticsShortCutOf(message.lParam).empty()) {
        return false;
    }
    lookupAtCursor();
    message.result = 1;
    return true;
}

void TFunNavigation::onKeyDown(std::uint16_t& key, std::uint32_t /*shift*/) {
    if (key == kRefreshKey) {
        lookupAtCursor();
    } else if (key == kSaveWindowsKey) {
        saveHostWindows();
    }
}

void TFunNavigation::saveHostWindows() {
    const std::string file = hostWindowsFile(Guide.configFile(), Guide.appDir());
    const bool saved =
        Platform.files().writeFile(file, writeControlTree(hostWindowTree(Platform.screen())));
    const std::string line =
        internalText(saved ? "宿主窗口已保存（guide-check --controls）：" : "宿主窗口无法保存：") +
        file;
    if (Diagnostics) {
        Diagnostics->addLogLine(line);
    }
    log(line);
}

void TFunNavigation::onButtonClick(platform::ControlId button) {
    if (!Diagnostics) {
        return;
    }
    switch (Diagnostics->buttonOf(button)) {
        case TDiagnosticsButton::ReloadGuide:
            reloadGuide();
            break;
        case TDiagnosticsButton::DeleteHistory:
            deleteHistoryFile();
            break;
        case TDiagnosticsButton::ClearLog:
            Diagnostics->clearLog();
            break;
        case TDiagnosticsButton::CopyFindPath:
            copyFindPath();
            break;
        case TDiagnosticsButton::None:
            break;
    }
}

void TFunNavigation::reloadGuide() {
    const std::string file = Guide.configFile();
    if (text::trimBlanks(file).empty()) {
        log(internalText("当前没有可加载的向导文件"));
        return;
    }
    const std::string dir = Guide.configDir();
    parseConfig(dir, file);
    log(internalText("引导配置文件：") + file + internalText("已重新加载"));
    // A guide that cannot start (no target form for its steps) is reported, not thrown through
    // the window's event, which would end the host's message loop.
    try {
        start();
    } catch (const std::exception& error) {
        Reporter.reportError(error.what());
    }
}

void TFunNavigation::deleteHistoryFile() {
    const std::string history = Guide.historyFile();
    if (!history.empty() && Platform.files().fileExists(history)) {
        Platform.files().removeFile(history);
        log(internalText("已清除历史文件:") + history);
    } else {
        log(internalText("当前历史文件为:[") + history + internalText("] 清除失败！"));
    }
}

void TFunNavigation::copyFindPath() {
    for (platform::ControlId field :
         Diagnostics->fieldsWithHint(TDiagnosticsTexts::get().Hints[2])) {
        Diagnostics->form().selectAll(field);
        Platform.clipboard().setText(Diagnostics->form().selectedText(field));
    }
}

}  // namespace guide::navigation
