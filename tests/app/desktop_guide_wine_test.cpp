// The desktop program as a user meets it: DesktopNav.exe installed with its shipped guide, the
// shell helper playing the desktop with the usual icons, and the guide walked with the mouse.
// What the program shows is read from the screen, its window from the window manager and what
// it remembers from its history file.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_startup.h"
#include "desktop/shell_helper_process.h"
#include "installed_program.h"
#include "overlay_geometry.h"
#include "platform/win32/backend.h"
#include "screen_pixels.h"
#include "support/program_folder.h"
#include "support/screen_cover.h"

namespace guide::app::test {
namespace {

using desktop::test::ShellHelperOptions;
using desktop::test::ShellHelperProcess;
using platform::Box;

// The tour's steps in the order of the guide; the helper shows their icons in the same order.
constexpr const char* kSteps[] = {"DesktopThisPC", "DesktopRecycleBin", "DesktopNetwork",
                                  "DesktopControlPanel"};
// Start-up waits 3 s for the desktop to settle; the rest is loading and drawing.
constexpr DWORD kShowTimeoutMs = 15000;

// The work area as the program sees it.
RECT workArea() {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// A point of the work area far from the first icons and their message boxes.
POINT farInTheWorkArea() {
    const RECT work = workArea();
    return POINT{work.right - 12, (work.top + work.bottom) / 2};
}

// Leaves the screen as a picture beside the build's other ones (build/<name>-<processor>.bmp).
void leaveAScreenShot(const std::string& name) {
    std::string folder = guide::test::programFolder();
    folder = folder.substr(0, folder.find_last_of("\\/", folder.size() - 2) + 1);
    const char* processor = sizeof(void*) == 8 ? "x86_64" : "i686";
    EXPECT_TRUE(ScreenShot().saveBmp(folder + name + "-" + processor + ".bmp")) << name;
}

// ---- The cases ------------------------------------------------------------------------------

// The installed program; each case brings the shell it needs.
class DesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // The guide's captions and the shell's meet in the code page the guide is written for.
        ASSERT_EQ(::GetACP(), 936u) << "run in the zh_CN.UTF-8 locale (scripts/setup makes it)";
        ASSERT_TRUE(program.installed());
    }

    TStepGeometry geometry(const std::string& step, const std::string& action) {
        TStepGeometry found;
        std::string why;
        EXPECT_TRUE(stepGeometry(*platform, program.folder(), step, action, found, why)) << why;
        return found;
    }

    // Waits until the icon of the step shows through the hole, as it shows without the guide.
    long waitForTheHoleOver(const platform::Box& icon, const ScreenShot& unguided,
                            DWORD timeoutMs) {
        const POINT inHole = besideThePicture(icon);
        const long took = millisecondsUntil(
            [&] {
                return sameAs(pixelAt(inHole), unguided.at(inHole)) &&
                       dimmed(pixelAt(farInTheWorkArea()), unguided.at(farInTheWorkArea()));
            },
            timeoutMs);
        EXPECT_GE(took, 0) << pixelAt(inHole) << " over " << unguided.at(inHole) << " at "
                           << inHole.x << "," << inHole.y;
        return took;
    }

    std::unique_ptr<platform::IPlatform> platform = platform::win32::createPlatform();
    InstalledProgram program;
};

// The program over the shipped desktop, the helper started before it.
class DesktopGuideExe : public DesktopProgram {
  protected:
    void SetUp() override {
        DesktopProgram::SetUp();
        ASSERT_TRUE(shell.running()) << "the shell helper did not start";
        ASSERT_EQ(shell.count(), 4);
    }

    // Starts the program and waits for its overlay over the first step.
    HWND startAndWaitForTheOverlay() {
        if (!program.start()) {
            ADD_FAILURE() << "the program did not start: " << ::GetLastError();
            return nullptr;
        }
        const HWND overlay = program.waitForOverlay(kShowTimeoutMs);
        EXPECT_NE(overlay, nullptr) << "no overlay; exit code " << program.exitCode();
        return overlay;
    }

    ShellHelperProcess shell{{}};
};

TEST_F(DesktopGuideExe, ShowsTheFirstStepOverItsIconAndFollowsTheIconWhenItMoves) {
    const TStepGeometry first = geometry(kSteps[0], "ACNext");
    const POINT inHole = besideThePicture(first.Target);
    const ScreenShot unguided;
    const Pixel plainInHole = unguided.at(inHole);
    const Pixel plainCorner = unguided.at(farCorner());

    const HWND overlay = startAndWaitForTheOverlay();
    ASSERT_NE(overlay, nullptr);
    // Once drawn, the desktop is dimmed and the icon shows through the hole as it is.
    EXPECT_GE(millisecondsUntil([&] { return dimmed(pixelAt(farCorner()), plainCorner); }, 2000), 0)
        << pixelAt(farCorner()) << " over " << plainCorner;
    EXPECT_TRUE(sameAs(pixelAt(inHole), plainInHole)) << pixelAt(inHole) << " over " << plainInHole;

    // A layered tool window over the whole screen that never takes the focus, at the bottom
    // with the desktop's list view as its owner.
    const LONG exStyle = ::GetWindowLongA(overlay, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
              WS_EX_LAYERED | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
    guide::test::expectCoversTheScreen(overlay);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(::GetWindow(overlay, GW_OWNER)), shell.listView());
    const HWND shellTop = ::GetAncestor(reinterpret_cast<HWND>(shell.listView()), GA_ROOT);
    EXPECT_EQ(::GetWindow(overlay, GW_HWNDNEXT), shellTop) << "not just above the desktop";

    // The helper moves the icon; the hole follows on the next tick of the tracking timer.
    const RECT moved = shell.move(0, 700, 500);
    const POINT inNewHole = besideThePicture(
        platform::Box{moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top});
    const Pixel plainThere = unguided.at(inNewHole);
    const long tookMs =
        millisecondsUntil([&] { return sameAs(pixelAt(inNewHole), plainThere); }, 3000);
    EXPECT_GE(tookMs, 0) << pixelAt(inNewHole) << " over " << plainThere;
    // One tick of 400 ms, then a redraw of the whole screen and the compositor's frame, with
    // room for a machine busy with other builds.
    EXPECT_LE(tookMs, 1000) << "the hole took " << tookMs << " ms to follow the icon";
    EXPECT_TRUE(dimmed(pixelAt(inHole), plainInHole)) << "the old place is still clear";
}

TEST_F(DesktopGuideExe, RecordsEachStepLeftWithNextEndsOnFinishAndShowsNothingTheSecondTime) {
    // Every button is worked out before the history can leave any step out.
    TStepGeometry steps[4];
    for (int i = 0; i < 4; ++i) {
        steps[i] = geometry(kSteps[i], i == 3 ? "ACFinishedAndCloseAPP" : "ACNext");
    }
    const ScreenShot unguided;
    ASSERT_NE(startAndWaitForTheOverlay(), nullptr);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kSteps[i]);
        // The step is on screen when its icon shows through the hole and the one before is
        // dimmed again.
        const POINT inHole = besideThePicture(steps[i].Target);
        const POINT before = i > 0 ? besideThePicture(steps[i - 1].Target) : farCorner();
        ASSERT_GE(millisecondsUntil(
                      [&] {
                          return sameAs(pixelAt(inHole), unguided.at(inHole)) &&
                                 dimmed(pixelAt(before), unguided.at(before));
                      },
                      3000),
                  0)
            << pixelAt(inHole) << " over " << unguided.at(inHole) << ", before " << pixelAt(before)
            << " over " << unguided.at(before);
        // The step is drawn; the compositor's frame may still be on its way.
        ::Sleep(200);
        EXPECT_EQ(program.historyValue(kSteps[i]), "");
        clickAt(centreOf(steps[i].Button));
        if (i < 3) {
            EXPECT_GE(
                millisecondsUntil([&] { return program.historyValue(kSteps[i]) == "1"; }, 3000), 0)
                << "not recorded after next";
            EXPECT_EQ(program.historyValue(kSteps[i + 1]), "") << "recorded before it was shown";
        }
    }
    // "完成" ends the program after the whole guide is recorded.
    ASSERT_TRUE(program.waitForEnd(5000)) << "the program is still running after the last step";
    EXPECT_EQ(program.exitCode(), 0u);
    for (const char* step : kSteps) {
        EXPECT_EQ(program.historyValue(step), "1") << step;
    }

    // The next start finds every step seen: it shows nothing and ends.
    ASSERT_TRUE(program.start());
    const DWORD started = ::GetTickCount();
    EXPECT_EQ(program.waitForOverlay(kShowTimeoutMs), nullptr);
    EXPECT_TRUE(program.waitForEnd(kShowTimeoutMs));
    EXPECT_EQ(program.exitCode(), 0u);
    EXPECT_LT(::GetTickCount() - started, kShowTimeoutMs);
    EXPECT_FALSE(program.showsAWindow());
}

// The shell hangs as a whole (stopped by a signal) while the user presses "下一步": the overlay
// keeps answering the mouse, the step is recorded at once, and once the shell answers again the
// next step is shown over its icon.
TEST_F(DesktopGuideExe, RecordsTheStepLeftWithNextWhileTheShellHangs) {
    const TStepGeometry first = geometry(kSteps[0], "ACNext");
    const TStepGeometry second = geometry(kSteps[1], "ACNext");
    const ScreenShot unguided;
    ASSERT_NE(startAndWaitForTheOverlay(), nullptr);
    waitForTheHoleOver(first.Target, unguided, 3000);
    // The step is drawn; the compositor's frame may still be on its way.
    ::Sleep(200);

    ASSERT_TRUE(shell.stop());
    clickAt(centreOf(first.Button));
    EXPECT_GE(millisecondsUntil([&] { return program.historyValue(kSteps[0]) == "1"; }, 3000), 0)
        << "not recorded while the shell hangs";
    // The next step is shown meanwhile, without its icon: the first one's hole is gone.
    const POINT firstHole = besideThePicture(first.Target);
    EXPECT_GE(
        millisecondsUntil([&] { return dimmed(pixelAt(firstHole), unguided.at(firstHole)); }, 3000),
        0)
        << pixelAt(firstHole) << " over " << unguided.at(firstHole);
    leaveAScreenShot("desktop-shell-stopped");

    ASSERT_TRUE(shell.resume());
    waitForTheHoleOver(second.Target, unguided, 3000);
    EXPECT_EQ(program.historyValue(kSteps[1]), "");
    leaveAScreenShot("desktop-shell-resumed");
}

// The taskbar on any edge (the script that runs this case for each edge sets the root window's
// work area and names it in GUIDE_TASKBAR; run plainly it is the display's own): the frame is the
// work area, and the hole is over the icon where it is on screen.
TEST_F(DesktopGuideExe, ShowsTheFirstStepOverItsIconWhereverTheTaskbarIs) {
    const char* edge = std::getenv("GUIDE_TASKBAR");
    const RECT work = workArea();
    if (edge) {
        const std::string name = edge;
        const bool taken = name == "top"      ? work.top > 0
                           : name == "left"   ? work.left > 0
                           : name == "right"  ? work.right < ::GetSystemMetrics(SM_CXSCREEN)
                           : name == "bottom" ? work.bottom < ::GetSystemMetrics(SM_CYSCREEN)
                                              : false;
        ASSERT_TRUE(taken) << "no taskbar at the " << name << ": the work area is " << work.left
                           << "," << work.top << "," << work.right << "," << work.bottom;
    }
    const TStepGeometry first = geometry(kSteps[0], "ACNext");
    // The helper arranges its icons from the work area's corner, as a shell does.
    EXPECT_GE(first.Target.x, work.left);
    EXPECT_GE(first.Target.y, work.top);
    const ScreenShot unguided;
    ASSERT_NE(startAndWaitForTheOverlay(), nullptr);
    waitForTheHoleOver(first.Target, unguided, 3000);
    leaveAScreenShot(std::string("desktop-taskbar-") + (edge ? edge : "none"));
}

// A shell of the other width (a 32-bit one on this 64-bit system) is read with its own record.
TEST_F(DesktopProgram, ShowsTheFirstStepOverTheIconOfAThirtyTwoBitShell) {
    ShellHelperProcess shell({}, ShellHelperOptions{.thirtyTwoBit = true});
    ASSERT_TRUE(shell.running());
    const TStepGeometry first = geometry(kSteps[0], "ACNext");
    const ScreenShot unguided;
    ASSERT_TRUE(program.start());
    ASSERT_NE(program.waitForOverlay(kShowTimeoutMs), nullptr);
    waitForTheHoleOver(first.Target, unguided, 3000);
    leaveAScreenShot("desktop-shell32");
}

// The shell is killed and started again, its icons elsewhere: within a few ticks the overlay
// hangs on the new desktop and the hole is over the icon's new place.
TEST_F(DesktopProgram, FindsTheDesktopOfARestartedShellAgain) {
    auto shell = std::make_unique<ShellHelperProcess>(std::vector<std::string>{});
    ASSERT_TRUE(shell->running());
    const TStepGeometry before = geometry(kSteps[0], "ACNext");
    const ScreenShot unguided;
    ASSERT_TRUE(program.start());
    const HWND overlay = program.waitForOverlay(kShowTimeoutMs);
    ASSERT_NE(overlay, nullptr);
    waitForTheHoleOver(before.Target, unguided, 3000);

    shell->kill();
    shell = std::make_unique<ShellHelperProcess>(std::vector<std::string>{});
    ASSERT_TRUE(shell->running());
    const RECT moved = shell->move(0, 600, 420);
    const platform::Box icon{moved.left, moved.top, moved.right - moved.left,
                             moved.bottom - moved.top};
    const ScreenShot restarted;
    // The new desktop drew itself over the dimmed one; the hole comes back within a few ticks.
    const POINT inHole = besideThePicture(icon);
    EXPECT_GE(millisecondsUntil(
                  [&] {
                      return reinterpret_cast<std::uintptr_t>(::GetWindow(overlay, GW_OWNER)) ==
                                 shell->listView() &&
                             sameAs(pixelAt(inHole), unguided.at(inHole)) &&
                             dimmed(pixelAt(besideThePicture(before.Target)),
                                    unguided.at(besideThePicture(before.Target)));
                  },
                  4000),
              0)
        << "owner " << ::GetWindow(overlay, GW_OWNER) << ", in the hole " << pixelAt(inHole);
    leaveAScreenShot("desktop-shell-restarted");
}

// At logon the desktop comes late: a shell that makes its desktop eight seconds after the program
// started still gets the guide.
TEST_F(DesktopProgram, ShowsTheGuideOnAShellThatComesEightSecondsLate) {
    ASSERT_TRUE(program.start());
    const DWORD started = ::GetTickCount();
    ShellHelperProcess shell({"--start-after=8000"}, ShellHelperOptions{.waitUntilReady = false});
    ::Sleep(3000);
    ASSERT_TRUE(shell.waitUntilReady());
    EXPECT_GE(::GetTickCount() - started, 8000u);
    const TStepGeometry first = geometry(kSteps[0], "ACNext");
    ASSERT_NE(program.waitForOverlay(kShowTimeoutMs), nullptr)
        << "exit code " << program.exitCode();
    // The program may show before the helper has placed its icons: no plain picture of this
    // desktop exists, so the hole is told by the wallpaper in it being brighter than beside it.
    const POINT inHole = besideThePicture(first.Target);
    const POINT beside{first.Target.x + first.Target.width + 60, inHole.y};
    EXPECT_GE(millisecondsUntil([&] { return dimmed(pixelAt(beside), pixelAt(inHole)); }, 3000), 0)
        << pixelAt(beside) << " beside " << pixelAt(inHole);
    leaveAScreenShot("desktop-shell-late");
}

// Gives the first step of the installed guide a text of about 100 KB: words, with a line break
// now and then.
bool giveTheFirstStepALongText(const InstalledProgram& program) {
    const std::string file = program.folder() + "Guide\\DesktopIco.xml";
    std::string guide;
    {
        std::ifstream in(file, std::ios::binary);
        guide.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t content = guide.find("<Content ");
    const std::size_t begin = guide.find('>', content);
    const std::size_t end = guide.find("</Content>", begin);
    if (content == std::string::npos || begin == std::string::npos || end == std::string::npos) {
        return false;
    }
    std::string text;
    for (int i = 0; text.size() < 100000; ++i) {
        text += "word" + std::to_string(i % 89) + (i % 60 == 59 ? "\\n" : " ");
    }
    guide.replace(begin + 1, end - begin - 1, text);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << guide;
    return static_cast<bool>(out);
}

// A step whose text is 100 KB long is wrapped about as fast as a short one: the desktop is
// dimmed about as soon as with the shipped text. What a text can lengthen is the work after the
// settle delay every start waits; it is measured against the same work with the shipped text on
// this machine, so that a slow or busy machine, where both take longer, counts for neither.
TEST_F(DesktopGuideExe, ShowsAStepWithALongTextAboutAsSoonAsWithAShortOne) {
    const POINT corner = farCorner();
    const Pixel plain = ScreenShot().at(corner);
    const auto timeToShow = [&]() -> long {
        const DWORD started = ::GetTickCount();
        if (!program.start() ||
            millisecondsUntil([&] { return dimmed(pixelAt(corner), plain); }, kShowTimeoutMs) < 0) {
            return -1;
        }
        const long took = static_cast<long>(::GetTickCount() - started);
        program.end();
        // The overlay goes with the program; the next start is timed from a plain desktop.
        millisecondsUntil([&] { return sameAs(pixelAt(corner), plain); }, 3000);
        return took;
    };
    // The quicker of two starts each, so that a moment of a machine busy with other work does
    // not count as the text's.
    const auto quicker = [&] {
        const long first = timeToShow();
        const long second = timeToShow();
        return first < 0 || second < 0 ? -1 : std::min(first, second);
    };
    const long shortMs = quicker();
    ASSERT_GE(shortMs, 0) << "the shipped guide did not show";
    ASSERT_TRUE(giveTheFirstStepALongText(program));
    const long longMs = quicker();
    ASSERT_GE(longMs, 0) << "the guide with a long text did not show";
    // A text wrapped again for every line it has would take many times as long.
    const long settle = static_cast<long>(kSettleDelayMs);
    EXPECT_LE(longMs - settle, 3 * std::max(shortMs - settle, 0L) + 500)
        << "short text " << shortMs << " ms, long text " << longMs << " ms";
}

}  // namespace
}  // namespace guide::app::test
