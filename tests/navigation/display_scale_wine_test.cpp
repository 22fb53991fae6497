// The shipped guide's first step on the real Windows API under Wine at the display scale of the
// prefix (GUIDE_DPI: 96, 144 or 192, the prefix's LogPixels; display_scale.sh sets it), over the
// DPI-aware shell helper, in this DPI-aware process: the hole lies exactly over the icon the
// shell reports in its pixels and shows that icon whole and nothing of the next one, the message
// box and its buttons have their sizes at the scale, and the text, measured again here with GDI
// at the scale's font size, fits its box. The screen is kept for the picture of all scales side
// by side (GUIDE_SHOTS). The diagnostics window opens at the scale too.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen_pixels.h"
#include "desktop/desktop_icon_locator.h"
#include "desktop/shell_helper_process.h"
#include "navigation/f_FunctionNavigation.h"
#include "platform/win32/backend.h"
#include "platform/win32/internal.h"
#include "support/message_loop.h"
#include "support/program_folder.h"
#include "support/scratch_folder.h"

namespace guide::navigation {
namespace {

using app::test::Pixel;
using app::test::pixelAt;
using app::test::ScreenShot;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The width and height of a text as GDI writes it in a font of this size at this DPI.
SIZE extentOf(const TNavFont& font, std::int32_t dpi, const std::string& text) {
    const HDC screen = ::GetDC(nullptr);
    const HFONT made =
        ::CreateFontA(-::MulDiv(font.Size, dpi, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    const HGDIOBJ before = ::SelectObject(screen, made);
    SIZE size{};
    ::GetTextExtentPoint32A(screen, text.c_str(), int(text.size()), &size);
    ::SelectObject(screen, before);
    ::DeleteObject(made);
    ::ReleaseDC(nullptr, screen);
    return size;
}

// Something is drawn in the icon's bounds: a good many of its pixels differ from the wallpaper
// beside its picture.
bool paintedOver(const ScreenShot& screen, const platform::Box& icon) {
    const Pixel wallpaper = screen.at(app::test::besideThePicture(icon));
    int drawn = 0;
    for (int y = icon.y; y < icon.y + icon.height; y += 3) {
        for (int x = icon.x; x < icon.x + icon.width; x += 3) {
            drawn += !app::test::sameAs(screen.at(POINT{x, y}), wallpaper);
        }
    }
    return drawn > 40;
}

bool isAccent(const Pixel& p) {
    return p.b > p.r + 80;
}

TEST(DisplayScaleWine, TheFirstStepOfTheShippedGuideAtTheScaleOfTheScreen) {
    const std::string dpiText = environment("GUIDE_DPI");
    ASSERT_FALSE(dpiText.empty()) << "run by display_scale.sh";
    const std::int32_t dpi = std::stoi(dpiText);
    ASSERT_EQ(::GetACP(), 936u) << "the shipped guide's captions need code page 936";
    const auto platform = platform::win32::createPlatform();
    ASSERT_EQ(platform->windows().dpiAt(platform->windows().workArea()), dpi);
    platform->application().initialize();
    desktop::test::ShellHelperProcess shell{{}};
    ASSERT_TRUE(shell.running());

    // The guide in a folder of its own, so that no history of another run leaves its steps out;
    // its pictures are those below this program's folder.
    guide::test::ScratchFolder guides;
    std::filesystem::copy_file(guide::test::programFolder() + "Guide\\DesktopIco.xml",
                               guides.path() / "DesktopIco.xml");
    TFunNavigation nav(*platform);
    ASSERT_TRUE(nav.parseConfig(guides.path().string() + "\\", "DesktopIco.xml"))
        << nav.getLastError();

    // The icon of the first step as the shell reports it, in its own pixels, once the shell has
    // painted it: the desktop as the user sees it before the guide comes.
    desktop::TDesktopIconLocator locator(platform->shell());
    platform::Rect reported;
    ASSERT_TRUE(locator.locateIcon(nav.guide().steps().front()->DesktopIcoNav, reported));
    const platform::Box icon{reported.left, reported.top, reported.width(), reported.height()};
    const POINT middle{icon.x + icon.width / 2, icon.y + icon.height / 2};
    ASSERT_TRUE(guide::test::pumpUntil(
        platform->application(), [&] { return paintedOver(ScreenShot(), icon); },
        std::chrono::seconds(5)))
        << "the shell never painted the icon at " << icon;
    const ScreenShot unguided;
    nav.start();
    ASSERT_TRUE(nav.isRunning()) << nav.getLastError();
    ASSERT_TRUE(guide::test::pumpUntil(
        platform->application(), [&] { return !nav.redraw().drawn().Buttons.empty(); },
        std::chrono::seconds(3)));

    // The target is the icon, in the shell's pixels.
    const platform::Box& frame = nav.state().FrameRect;
    EXPECT_EQ((platform::Box{frame.x + nav.state().TargetRect.x, frame.y + nav.state().TargetRect.y,
                             nav.state().TargetRect.width, nav.state().TargetRect.height}),
              icon);
    const std::vector<POINT> inside = {app::test::besideThePicture(icon), middle,
                                       POINT{std::max(icon.x + 2, 0), icon.y + 2},
                                       POINT{icon.x + icon.width - 3, icon.y + icon.height - 3}};
    // What differs the last time it was looked at, for the message of a failure.
    std::ostringstream differs;
    const auto holeIsOverTheIcon = [&] {
        differs.str("");
        for (const POINT& p : inside) {
            if (!app::test::sameAs(pixelAt(p), unguided.at(p))) {
                differs << "at " << p.x << "," << p.y << " " << pixelAt(p) << " over "
                        << unguided.at(p);
                return false;
            }
        }
        const POINT corner = app::test::farCorner();
        differs << "the far corner " << corner.x << "," << corner.y << " " << pixelAt(corner)
                << " over " << unguided.at(corner);
        return app::test::dimmed(pixelAt(corner), unguided.at(corner));
    };
    EXPECT_TRUE(
        guide::test::pumpUntil(platform->application(), holeIsOverTheIcon, std::chrono::seconds(3)))
        << "icon at " << icon << ": " << differs.str();

    // The hole shows the icon whole and nothing of the icon below it, as a user sees them.
    const RECT below = shell.bounds(1);
    const platform::Box next{below.left, below.top, below.right - below.left,
                             below.bottom - below.top};
    EXPECT_EQ(app::test::holeShowsOnly(icon, next, unguided, ScreenShot()), "");

    // The message box at the face's 400 × 210 at the scale, its buttons where the layout put
    // them, drawn at their size there.
    const TDisplayScale scale{dpi};
    const platform::Box& box = nav.redraw().drawn().MessageBox;
    EXPECT_EQ(box.width, scale.length(400));
    EXPECT_EQ(box.height, scale.length(210));
    for (const TDrawnButton& drawn : nav.redraw().drawn().Buttons) {
        const auto button = drawn.Button.lock();
        ASSERT_TRUE(button);
        EXPECT_EQ(drawn.Bounds.width, scale.length(button->Params.Width)) << button->Action;
        EXPECT_EQ(drawn.Bounds.height, scale.length(button->Params.Height)) << button->Action;
        const POINT corner{drawn.Bounds.x + scale.length(4), drawn.Bounds.y + scale.length(4)};
        EXPECT_TRUE(isAccent(pixelAt(corner))) << button->Action << " " << pixelAt(corner);
    }

    // The text, measured again with GDI in its font at the scale, fits its box inside the
    // message box.
    const TTextPaging& text = nav.paging();
    const TNavFont& font = nav.state().Face.MessageParams.Font;
    ASSERT_FALSE(text.VisibleLines.empty());
    const std::int32_t width = text.TextRect.right - text.TextRect.left;
    for (const std::string& line : text.VisibleLines) {
        const std::string shown = line.substr(0, line.find_last_not_of(' ') + 1);
        EXPECT_LE(extentOf(font, dpi, shown).cx, width) << shown;
    }
    const std::int32_t lineHeight = extentOf(font, dpi, "Ab").cy;
    EXPECT_GE(lineHeight, platform::pointsToPixels(font.Size, dpi) - 1);
    EXPECT_LE(std::int32_t(text.VisibleLines.size()) * lineHeight,
              text.TextRect.bottom - text.TextRect.top + 6);
    const platform::Box onScreen{frame.x + text.TextRect.left, frame.y + text.TitleRect.top, width,
                                 text.TextRect.bottom - text.TitleRect.top};
    EXPECT_GE(onScreen.x, box.x);
    EXPECT_GE(onScreen.y, box.y);
    EXPECT_LE(onScreen.x + onScreen.width, box.x + box.width);
    EXPECT_LE(onScreen.y + onScreen.height, box.y + box.height);

    ::Sleep(200);
    EXPECT_TRUE(
        ScreenShot().saveBmp(environment("GUIDE_SHOTS") + "\\display-scale-" + dpiText + ".bmp"));
    nav.stop();
}

// As large as the scale asks, its controls in its font at the scale, and every button wide enough
// for its caption as GDI writes it there.
TEST(DisplayScaleWine, TheDiagnosticsWindowOpensAtTheScaleOfTheScreen) {
    const std::string dpiText = environment("GUIDE_DPI");
    ASSERT_FALSE(dpiText.empty()) << "run by display_scale.sh";
    const std::int32_t dpi = std::stoi(dpiText);
    const auto platform = platform::win32::createPlatform();
    platform->application().initialize();
    TFunNavigation nav(*platform);
    nav.showDiagnostics();
    const HWND window = platform::win32::toHwnd(nav.diagnostics()->form().handle());
    RECT bounds{};
    ASSERT_TRUE(::GetWindowRect(window, &bounds));
    const TDisplayScale scale{dpi};
    EXPECT_EQ(bounds.right - bounds.left, scale.length(kDiagnosticsWidth));
    EXPECT_EQ(bounds.bottom - bounds.top, scale.length(kDiagnosticsHeight));
    const TDiagnosticsTexts& texts = TDiagnosticsTexts::get();
    const TNavFont font{texts.FontName, 9};
    for (std::size_t i = 0; i < texts.ButtonCaptions.size(); ++i) {
        const auto tag = static_cast<TDiagnosticsButton>(i + 1);
        const HWND button = ::GetDlgItem(window, nav.diagnostics()->button(tag));
        ASSERT_NE(button, nullptr) << i;
        LOGFONTA drawnIn{};
        const auto handle = reinterpret_cast<HFONT>(::SendMessageA(button, WM_GETFONT, 0, 0));
        ASSERT_TRUE(handle && ::GetObjectA(handle, sizeof drawnIn, &drawnIn)) << i;
        EXPECT_EQ(drawnIn.lfHeight, -::MulDiv(9, dpi, 72)) << i;
        RECT placed{};
        ::GetWindowRect(button, &placed);
        EXPECT_GT(placed.right - placed.left, extentOf(font, dpi, texts.ButtonCaptions[i]).cx) << i;
    }
}

}  // namespace
}  // namespace guide::navigation
