// The sample host's tour on the real Windows API under Wine, as its user meets it: the overlay
// points at Button1 found by its name path, follows Form1 when it moves, hides while Form1 is
// minimised and comes back when it is restored; a click through the hole presses Button1, and the
// overlay's own buttons reach the host's handlers.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screen_pixels.h"
#include "examples/host/sample_host.h"
#include "guided_area.h"
#include "platform/win32/backend.h"
#include "support/message_loop.h"
#include "support/program_folder.h"

namespace guide::examples {
namespace {

using platform::Box;

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SampleHostTourTest : public ::testing::Test {
  protected:
    SampleHostTourTest() {
        platform->application().initialize();
        host.resetTour();
        host.show(SW_SHOW);
        ::SetForegroundWindow(host.form());
        pumpFor(100);
    }
    ~SampleHostTourTest() override {
        nav().stop();
        host.resetTour();
    }

    navigation::TFunNavigation& nav() { return host.navigation(); }
    HWND overlay() { return reinterpret_cast<HWND>(nav().window().handle()); }

    // Lets the message loop run until the condition holds or three seconds have passed.
    bool pumpUntil(const std::function<bool()>& condition) {
        return guide::test::pumpUntil(platform->application(), condition, std::chrono::seconds(3));
    }
    void pumpFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > end; });
    }

    // Where Button1 lies in the guided area, one pixel in as targets are.
    platform::Box button1InFrame() { return inGuidedArea(host.form(), host.button()); }

    platform::Box formBounds() {
        RECT form{};
        ::GetWindowRect(host.form(), &form);
        return platform::Box{form.left, form.top, form.right - form.left, form.bottom - form.top};
    }

    // A real click of the system's mouse on the screen.
    void clickAt(POINT at) {
        platform->mouse().setCursorPos(platform::Point{at.x, at.y});
        pumpFor(50);
        platform->mouse().leftClick();
    }

    // The centre of the overlay's button of this action on the screen.
    bool buttonCentre(const std::string& action, POINT& at) {
        for (const auto& button : nav().buttons().list()) {
            if (button->Action == action) {
                const platform::Box frame = nav().state().FrameRect;
                at = POINT{frame.x + button->Left + button->Width / 2,
                           frame.y + button->Top + button->Height / 2};
                return true;
            }
        }
        return false;
    }

    std::string current() {
        return nav().state().CurrentStep ? nav().state().CurrentStep->ID : "none";
    }

    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    TSampleHost host{*platform};
};

TEST_F(SampleHostTourTest, TheTourPointsAtButton1AndFollowsTheFormAsItMoves) {
    ASSERT_TRUE(host.showTour()) << host.lastError();
    EXPECT_EQ(current(), "HostButton");
    EXPECT_TRUE(::IsWindowVisible(overlay()));
    EXPECT_EQ(::GetWindow(overlay(), GW_OWNER), host.form());
    EXPECT_EQ(nav().state().FrameRect, formBounds());
    EXPECT_EQ(nav().state().TargetRect, button1InFrame());
    EXPECT_EQ(nav().getLastError(), "");

    ::SetWindowPos(host.form(), nullptr, 200, 160, 480, 380, SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(host.form(), nullptr, 260, 190, 480, 380, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(pumpUntil([&] { return nav().state().FrameRect == formBounds(); }))
        << nav().state().FrameRect << " for " << formBounds();
    EXPECT_EQ(nav().state().FrameRect.x, 260);
    EXPECT_TRUE(::IsWindowVisible(overlay()));
}

TEST_F(SampleHostTourTest, TheOverlayHidesWhileTheFormIsMinimisedAndComesBackWithIt) {
    ASSERT_TRUE(host.showTour()) << host.lastError();
    ::ShowWindow(host.form(), SW_MINIMIZE);
    EXPECT_TRUE(pumpUntil([&] { return !nav().window().showing(); }));
    EXPECT_TRUE(nav().isRunning());

    ::ShowWindow(host.form(), SW_RESTORE);
    ::SetForegroundWindow(host.form());
    EXPECT_TRUE(pumpUntil([&] { return nav().window().showing(); }));
    EXPECT_TRUE(::IsWindowVisible(overlay()));
    EXPECT_EQ(nav().state().FrameRect, formBounds());
}

TEST_F(SampleHostTourTest, AClickThroughTheHolePressesButton1) {
    ASSERT_TRUE(host.showTour()) << host.lastError();
    pumpFor(100);
    RECT button{};
    ::GetWindowRect(host.button(), &button);
    clickAt(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    EXPECT_TRUE(pumpUntil([&] { return contains(host.listLines(), "Button1 pressed"); }));
    EXPECT_TRUE(nav().isRunning()) << "the guide stays on screen";

    // The guide's own click on its target goes the same way.
    const std::size_t before = host.listLines().size();
    nav().clickTarget();
    EXPECT_TRUE(pumpUntil([&] { return host.listLines().size() == before + 1; }));
}

TEST_F(SampleHostTourTest, TheOverlaysButtonsReachTheHostsHandlers) {
    std::vector<std::string> opened;
    host.setWebOpener([&](const std::string& url) { opened.push_back(url); });
    ASSERT_TRUE(host.showTour()) << host.lastError();
    POINT at{};
    for (const char* step : {"HostEdit", "HostArea", "HostList"}) {
        ASSERT_TRUE(buttonCentre("ACNext", at));
        clickAt(at);
        EXPECT_TRUE(pumpUntil([&] { return current() == step; })) << step;
    }
    ASSERT_TRUE(buttonCentre(kSayHelloAction, at));
    clickAt(at);
    EXPECT_TRUE(pumpUntil([&] { return contains(host.listLines(), "Hello from the guide"); }));

    ASSERT_TRUE(buttonCentre("ACOpenWeb", at));
    clickAt(at);
    EXPECT_TRUE(pumpUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/vorn-guide/sample-host"});

    ASSERT_TRUE(buttonCentre("ACFinished", at));
    clickAt(at);
    EXPECT_TRUE(pumpUntil([&] { return !nav().isRunning(); }));
    EXPECT_FALSE(::IsWindowVisible(overlay()));
    // The host logged the tour's lifecycle as it heard it.
    EXPECT_EQ(host.tourLog(), (std::vector<std::string>{
                                  "step HostButton shown, 1 of 4", "step HostEdit shown, 2 of 4",
                                  "step HostArea shown, 3 of 4", "step HostList shown, 4 of 4",
                                  "tour ended: Finished"}));
}

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Form1 is too small for the box beside the light area of the third step and beside ListBox1 of
// the fourth: on every step the whole box is on the screen and the target shows beside it, and
// the screen is left in build/win<bits>/sample-host-<step>.bmp.
TEST_F(SampleHostTourTest, EveryStepsBoxIsWholeOnTheScreenAndLeavesTheTargetClear) {
    ASSERT_TRUE(host.showTour()) << host.lastError();
    const Box screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    std::string folder = guide::test::programFolder();
    folder = folder.substr(0, folder.find_last_of("\\/", folder.size() - 2) + 1);
    for (const char* step : {"HostButton", "HostEdit", "HostArea", "HostList"}) {
        ASSERT_EQ(current(), step);
        const Box frame = nav().state().FrameRect;
        const Box placed = nav().redraw().messageBox().Rect;
        const Box box{frame.x + placed.x, frame.y + placed.y, placed.width, placed.height};
        const Box target{frame.x + nav().state().TargetRect.x, frame.y + nav().state().TargetRect.y,
                         nav().state().TargetRect.width, nav().state().TargetRect.height};
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= screen.width &&
                    box.y + box.height <= screen.height)
            << step << ": the box " << box << " leaves the screen";
        EXPECT_FALSE(overlap(box, target)) << step << ": the box " << box << " covers " << target;
        pumpFor(300);
        const char* processor = sizeof(void*) == 8 ? "x86_64" : "i686";
        EXPECT_TRUE(app::test::ScreenShot().saveBmp(folder + "sample-host-" + step + "-" +
                                                    processor + ".bmp"));
        nav().next();
    }
}

}  // namespace
}  // namespace guide::examples
