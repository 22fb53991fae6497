#include "desktop/desktop_icon_locator.h"

#include "desktop/list_view_search.h"

namespace guide::desktop {

using platform::kNoWindow;
using platform::Rect;
using platform::WindowHandle;

namespace {

constexpr std::uint16_t kArchitectureIa64 = 6;
constexpr std::uint16_t kArchitectureAmd64 = 9;

bool probeWow64Native64(platform::IShell& shell) {
    const std::optional<bool> wow64 = shell.isWow64Process();
    if (!wow64.value_or(false)) {
        return false;
    }
    const std::optional<std::uint16_t> architecture = shell.nativeProcessorArchitecture();
    return architecture == kArchitectureAmd64 || architecture == kArchitectureIa64;
}

}  // namespace

TLocatorState& processLocatorState() {
    static TLocatorState state;
    return state;
}

WindowHandle TDesktopIconLocator::findDesktopListView() {
    if (DesktopListView != kNoWindow && !shell_.isWindowEnabled(DesktopListView) &&
        !shell_.isWindow(DesktopListView)) {
        DesktopListView = kNoWindow;
    }
    if (DesktopListView == kNoWindow) {
        DesktopListView = searchDesktopListView(shell_);
    }
    return DesktopListView;
}

bool TDesktopIconLocator::getDesktopIconRect(WindowHandle listView, const std::string& caption,
                                             Rect& rect) {
    if (listView == kNoWindow) {
        return false;
    }
    if (shell_.is64BitProcess() || isWow64Native64()) {
        return readIconRect64(listView, caption, rect);
    }
    return readIconRect32(listView, caption, rect);
}

bool TDesktopIconLocator::locateIcon(const std::string& caption, Rect& rect) {
    const WindowHandle listView = findDesktopListView();
    if (!getDesktopIconRect(listView, caption, rect)) {
        return false;
    }
    const std::optional<platform::Point> origin = shell_.clientOrigin(listView);
    if (!origin) {
        // The view went between the lookup and now.
        rect = Rect{};
        return false;
    }
    rect = Rect{rect.left + origin->x, rect.top + origin->y, rect.right + origin->x,
                rect.bottom + origin->y};
    return true;
}

bool TDesktopIconLocator::readIconRect32(WindowHandle listView, const std::string& caption,
                                         Rect& rect) {
    return readIconRect(shell_, listView, caption, rect, state_.IconCache, TRecordLayout::Shell32);
}

bool TDesktopIconLocator::readIconRect64(WindowHandle listView, const std::string& caption,
                                         Rect& rect) {
    return readIconRect(shell_, listView, caption, rect, state_.IconCache, TRecordLayout::Shell64);
}

bool TDesktopIconLocator::isWow64Native64() {
    if (state_.Wow64State == kWow64Unknown) {
        state_.Wow64State = probeWow64Native64(shell_) ? 1 : 0;
    }
    return state_.Wow64State != 0;
}

}  // namespace guide::desktop
