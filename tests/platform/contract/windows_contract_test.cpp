// Operations on any window: styles, owner links, positions and probes, the screen.
#include <vector>

#include "platform/contract/backends.h"

namespace guide::platform::contract {
namespace {

// SWP_SHOWWINDOW and SWP_HIDEWINDOW.
constexpr std::uint32_t kShowWindow = 0x0040;
constexpr std::uint32_t kHideWindow = 0x0080;

// Owns every form it makes until the case ends, so the handles given out stay valid throughout.
template <class Backend>
class WindowsContract : public ContractTest<Backend> {
  protected:
    // A hidden popup of ours to operate on.
    WindowHandle makeWindow() {
        // A case may ask for several windows; each form is kept, since only the bare handle is
        // returned.
        forms_.push_back(this->platform.forms().createForm({}, nullptr, nullptr));
        return forms_.back()->handle();
    }
    IWindows& windows = this->platform.windows();

  private:
    std::vector<std::unique_ptr<IForm>> forms_;
};
TYPED_TEST_SUITE(WindowsContract, ContractBackends, BackendName);

TYPED_TEST(WindowsContract, StylesAreReadAndReplacedWhole) {
    const WindowHandle window = this->makeWindow();
    IWindows& windows = this->windows;
    // Masked, because the window may carry further style bits that the case did not ask for.
    EXPECT_EQ(windows.style(window) & style::kPopup, style::kPopup);
    windows.setExStyle(window, style::kExToolWindow | style::kExNoActivate);
    EXPECT_EQ(windows.exStyle(window), style::kExToolWindow | style::kExNoActivate);
    windows.setExStyle(window, style::kExToolWindow);
    // The second call leaves out kExNoActivate, and the bit must be gone: a set replaces the old
    // value and does not add to it.
    EXPECT_EQ(windows.exStyle(window), style::kExToolWindow);
    windows.setStyle(window, style::kPopup | style::kClipChildren);
    EXPECT_EQ(windows.style(window) & (style::kPopup | style::kClipChildren),
              style::kPopup | style::kClipChildren);
}

TYPED_TEST(WindowsContract, OwnerLinksAreSetAndCleared) {
    const WindowHandle owner = this->makeWindow();
    const WindowHandle popup = this->makeWindow();
    IWindows& windows = this->windows;
    EXPECT_EQ(windows.owner(popup), kNoWindow);
    windows.setOwner(popup, owner);
    EXPECT_EQ(windows.owner(popup), owner);
    windows.setOwner(popup, popup);  // never its own owner
    EXPECT_EQ(windows.owner(popup), owner);
    windows.setOwner(popup, kNoWindow);
    EXPECT_EQ(windows.owner(popup), kNoWindow);
}

TYPED_TEST(WindowsContract, PositionsAndProbes) {
    const WindowHandle window = this->makeWindow();
    IWindows& windows = this->windows;
    windows.setWindowPos(window, z::kTop, 30, 40, 120, 80, swp::kNoActivate);
    EXPECT_EQ(windows.windowRect(window), (Rect{30, 40, 150, 120}));
    EXPECT_TRUE(windows.isWindow(window));
    EXPECT_FALSE(windows.isWindow(kNoWindow));
    EXPECT_FALSE(this->backend.isVisible(window));
    EXPECT_EQ(windows.windowRect(kNoWindow), Rect{});
}

// Topmost, so that windows of tests running beside this one cannot cover the probed point.
TYPED_TEST(WindowsContract, AShownWindowIsFoundAtItsPointAndCanBeActivatedAndFocused) {
    const WindowHandle window = this->makeWindow();
    IWindows& windows = this->windows;
    windows.setWindowPos(window, z::kTopMost, 203, 211, 60, 50, kShowWindow);
    ASSERT_TRUE(this->backend.isVisible(window));
    EXPECT_EQ(windows.windowFromPoint(Point{230, 230}), window);
    EXPECT_TRUE(windows.setForegroundWindow(window));
    EXPECT_EQ(this->backend.foregroundWindow(), window);
    EXPECT_EQ(windows.activeWindow(), window);
    windows.setFocus(window);
    EXPECT_EQ(this->backend.focusWindow(), window);
    windows.setWindowPos(window, z::kNoTopMost, 0, 0, 0, 0,
                         swp::kNoMove | swp::kNoSize | swp::kNoActivate | kHideWindow);
    EXPECT_FALSE(this->backend.isVisible(window));
}

TYPED_TEST(WindowsContract, AMessageForAWindowThatIsNotThereIsNotPosted) {
    const WindowHandle window = this->makeWindow();
    EXPECT_TRUE(this->windows.postMessage(window, msg::kUser, 0, 0));
    EXPECT_FALSE(this->windows.postMessage(window + 0x12340, msg::kUser, 0, 0));
}

TYPED_TEST(WindowsContract, TheWorkAreaLiesOnTheScreen) {
    const Point size = this->windows.screenSize();
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
    const Rect work = this->windows.workArea();
    EXPECT_GE(work.left, 0);
    EXPECT_GE(work.top, 0);
    // The edges may coincide, as the work area can fill the whole screen.
    EXPECT_LE(work.right, size.x);
    EXPECT_LE(work.bottom, size.y);
    EXPECT_GT(work.width(), 0);
}

// Both the sim and the test prefix run at 100 % display scaling on one monitor (Wine sees the one
// screen of the display); the Wine tests at 144 and 192 DPI (installer_wine_test.sh) see other
// scales, and the sim's own tests its further monitors. Every area has a monitor: one it lies on,
// the nearest, or for an empty area the primary one.
TYPED_TEST(WindowsContract, EveryAreaIsAtNinetySixDotsPerInchAtOneHundredPercent) {
    const Point size = this->windows.screenSize();
    const Rect areas[] = {
        {0, 0, size.x, size.y},                // the whole screen
        {100, 50, 740, 530},                   // a form on it
        {size.x - 20, 10, size.x + 300, 200},  // a form partly beyond its right edge
        {size.x + 500, size.y + 500, size.x + 900, size.y + 800},  // beyond every monitor
        {-4000, -3000, -3600, -2700},
        {},  // empty: nothing guided yet
        {300, 300, 300, 500},
    };
    for (const Rect& area : areas) {
        EXPECT_EQ(this->windows.dpiAt(area), 96) << area;
    }
}

}  // namespace
}  // namespace guide::platform::contract
