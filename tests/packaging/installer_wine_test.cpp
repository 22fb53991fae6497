// The installer as a user's administrator meets it, in a Wine prefix of its own that
// installer_wine_test.sh made fresh: msiexec installs the per-user package quietly, the program
// starts as the Run value says and shows the guide over the desktop shell, a newer package
// replaces an older one, and removing it leaves neither the program nor the Run value.
// GUIDE_PACKAGES names the folder of old.msi and new.msi (versions GUIDE_OLD_VERSION and
// GUIDE_NEW_VERSION); GUIDE_LOCKED_PROGRAM a copy of the program in a folder no one can write.
#include <windows.h>

#include <msi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/overlay_geometry.h"
#include "app/program_process.h"
#include "app/screen_pixels.h"
#include "desktop/shell_helper_process.h"
#include "platform/text_metrics.h"
#include "platform/win32/backend.h"
#include "support/screen_cover.h"

namespace guide::app::test {
namespace {

constexpr const char* kUpgradeCode = "{966BECD8-0255-44A9-8613-89AB6E78A8DD}";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRunName = "Vorn Guide";
// Start-up waits 3 s for the desktop to settle; the rest is loading and drawing.
constexpr DWORD kShowTimeoutMs = 15000;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string package(const char* name) {
    return environment("GUIDE_PACKAGES") + "\\" + name;
}

std::string knownFolder(int id) {
    char path[MAX_PATH] = {};
    ::SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// "%LOCALAPPDATA%\Programs\Vorn Guide\"
std::string installFolder() {
    return knownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Vorn Guide\\";
}

// Runs msiexec with the arguments and answers its exit code.
DWORD msiexec(const std::string& arguments) {
    ProgramProcess installer;
    if (!installer.start("msiexec.exe " + arguments, knownFolder(CSIDL_SYSTEM))) {
        return ::GetLastError();
    }
    if (!installer.waitForEnd(120000)) {
        return WAIT_TIMEOUT;
    }
    return installer.exitCode();
}

std::optional<std::string> runValue() {
    char value[1024] = {};
    DWORD size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, kRunKey, kRunName, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(value);
}

// The versions of every installed product of ours, as Windows Installer lists them.
std::vector<std::string> installedVersions() {
    std::vector<std::string> versions;
    char product[39] = {};
    for (DWORD i = 0; ::MsiEnumRelatedProductsA(kUpgradeCode, 0, i, product) == ERROR_SUCCESS;
         ++i) {
        char version[64] = {};
        DWORD size = sizeof version;
        ::MsiGetProductInfoA(product, INSTALLPROPERTY_VERSIONSTRING, version, &size);
        versions.emplace_back(version);
    }
    return versions;
}

void uninstallEveryVersion() {
    std::vector<std::string> products;
    char product[39] = {};
    for (DWORD i = 0; ::MsiEnumRelatedProductsA(kUpgradeCode, 0, i, product) == ERROR_SUCCESS;
         ++i) {
        products.emplace_back(product);
    }
    for (const auto& code : products) {
        msiexec("/x " + code + " /qn");
    }
}

bool exists(const std::string& path) {
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped guide's files, relative to the Guide folder.
std::vector<std::filesystem::path> shippedGuide() {
    const std::filesystem::path root = std::filesystem::path(GUIDE_SOURCE_DIR) / "assets/Guide";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), root));
        }
    }
    return files;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class Installer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(environment("GUIDE_PACKAGES").empty()) << "run by installer_wine_test.sh";
        ASSERT_TRUE(installedVersions().empty()) << "the prefix is not fresh";
    }
    void TearDown() override { uninstallEveryVersion(); }

    const std::string oldVersion = environment("GUIDE_OLD_VERSION");
    const std::string newVersion = environment("GUIDE_NEW_VERSION");
};

TEST_F(Installer, PutsTheProgramItsGuideAndTheRunValueInPlaceAndRemovingTakesThemAway) {
    ASSERT_EQ(msiexec("/i \"" + package("old.msi") + "\" /qn"), 0u);

    const std::string folder = installFolder();
    EXPECT_TRUE(exists(folder + "DesktopNav.exe"));
    const auto guide = shippedGuide();
    ASSERT_FALSE(guide.empty());
    for (const auto& file : guide) {
        const std::filesystem::path shipped =
            std::filesystem::path(GUIDE_SOURCE_DIR) / "assets/Guide" / file;
        const std::filesystem::path installed = std::filesystem::path(folder) / "Guide" / file;
        EXPECT_EQ(contentOf(installed), contentOf(shipped)) << file;
    }
    EXPECT_EQ(runValue().value_or("(none)"), "\"" + folder + "DesktopNav.exe\"");
    EXPECT_EQ(installedVersions(), std::vector<std::string>{oldVersion});

    ASSERT_EQ(msiexec("/x \"" + package("old.msi") + "\" /qn"), 0u);
    EXPECT_FALSE(runValue().has_value());
    EXPECT_TRUE(installedVersions().empty());
    EXPECT_FALSE(exists(folder)) << "left behind: " << ::testing::PrintToString(entriesOf(folder));
}

TEST_F(Installer, TheProgramStartedAsTheRunValueSaysShowsTheGuideOverTheShell) {
    ASSERT_EQ(::GetACP(), 936u) << "the shipped guide's captions need code page 936";
    desktop::test::ShellHelperProcess shell{{}};
    ASSERT_TRUE(shell.running());
    ASSERT_EQ(msiexec("/i \"" + package("old.msi") + "\" /qn"), 0u);
    const auto command = runValue();
    ASSERT_TRUE(command.has_value());

    const auto platform = platform::win32::createPlatform();
    TStepGeometry first;
    std::string why;
    ASSERT_TRUE(stepGeometry(*platform, installFolder(), "DesktopThisPC", "ACNext", first, why))
        << why;
    const POINT inHole = besideThePicture(first.Target);
    const ScreenShot unguided;

    // At logon the system starts it in a folder of its own choosing, not the program's.
    ProgramProcess program;
    ASSERT_TRUE(program.start(*command, knownFolder(CSIDL_SYSTEM)));
    const HWND overlay = program.waitForOverlay(kShowTimeoutMs);
    ASSERT_NE(overlay, nullptr) << "no overlay; exit code " << program.exitCode();
    guide::test::expectCoversTheScreen(overlay);
    EXPECT_GE(millisecondsUntil(
                  [&] { return dimmed(pixelAt(farCorner()), unguided.at(farCorner())); }, 2000),
              0);
    EXPECT_TRUE(sameAs(pixelAt(inHole), unguided.at(inHole)))
        << pixelAt(inHole) << " over " << unguided.at(inHole);
    program.end();
}

TEST_F(Installer, ANewerPackageReplacesTheOlderOneAndTheHistoryStays) {
    ASSERT_NE(oldVersion, newVersion);
    ASSERT_EQ(msiexec("/i \"" + package("old.msi") + "\" /qn"), 0u);
    const std::string history = installFolder() + "Guide\\DesktopIco.His";
    ASSERT_TRUE(::WritePrivateProfileStringA("DesktopIco", "DesktopThisPC", "1", history.c_str()));

    ASSERT_EQ(msiexec("/i \"" + package("new.msi") + "\" /qn"), 0u);
    EXPECT_EQ(installedVersions(), std::vector<std::string>{newVersion});
    EXPECT_EQ(entriesOf(knownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs"),
              std::vector<std::string>{"Vorn Guide"});
    EXPECT_EQ(entriesOf(installFolder()), (std::vector<std::string>{"DesktopNav.exe", "Guide"}));
    EXPECT_EQ(runValue().value_or("(none)"), "\"" + installFolder() + "DesktopNav.exe\"");
    char value[8] = {};
    ::GetPrivateProfileStringA("DesktopIco", "DesktopThisPC", "", value, sizeof value,
                               history.c_str());
    EXPECT_STREQ(value, "1") << "the upgrade lost the steps the user has seen";

    // The older package does not go back over the newer one.
    EXPECT_NE(msiexec("/i \"" + package("old.msi") + "\" /qn"), 0u);
    EXPECT_EQ(installedVersions(), std::vector<std::string>{newVersion});

    // Removing it leaves the user's history and nothing of the package.
    ASSERT_EQ(msiexec("/x \"" + package("new.msi") + "\" /qn"), 0u);
    EXPECT_FALSE(runValue().has_value());
    EXPECT_FALSE(exists(installFolder() + "DesktopNav.exe"));
    EXPECT_EQ(entriesOf(installFolder() + "Guide"), std::vector<std::string>{"DesktopIco.His"});
}

// The program copied by hand into a folder the user cannot write (as under Program Files): the
// steps it shows are recorded in the user's local application data folder instead, and the
// next start does not show them again.
class LockedProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.empty()) << "run by installer_wine_test.sh";
        ASSERT_EQ(::GetACP(), 936u) << "the shipped guide's captions need code page 936";
        ::DeleteFileA(fallback.c_str());
    }
    void TearDown() override {
        program.end();
        ::DeleteFileA(fallback.c_str());
    }
    std::string historyValue(const std::string& file, const char* step) const {
        char value[8] = {};
        ::GetPrivateProfileStringA("DesktopIco", step, "", value, sizeof value, file.c_str());
        return value;
    }
    HWND start() {
        if (!program.start("\"" + folder + "DesktopNav.exe\"", folder)) {
            return nullptr;
        }
        return program.waitForOverlay(kShowTimeoutMs);
    }

    const std::string folder = environment("GUIDE_LOCKED_PROGRAM");
    const std::string fallback = knownFolder(CSIDL_LOCAL_APPDATA) + "\\Vorn Guide\\DesktopIco.His";
    ProgramProcess program;
};

TEST_F(LockedProgramFolder, RecordsTheShownStepsInTheUsersFolderAndDoesNotShowThemAgain) {
    const std::string beside = folder + "Guide\\DesktopIco.His";
    ASSERT_FALSE(::WritePrivateProfileStringA("DesktopIco", "Probe", "1", beside.c_str()))
        << "the folder can be written";
    desktop::test::ShellHelperProcess shell{{}};
    ASSERT_TRUE(shell.running());
    const auto platform = platform::win32::createPlatform();
    TStepGeometry first;
    TStepGeometry second;
    std::string why;
    ASSERT_TRUE(stepGeometry(*platform, folder, "DesktopThisPC", "ACNext", first, why)) << why;
    ASSERT_TRUE(stepGeometry(*platform, folder, "DesktopRecycleBin", "ACNext", second, why)) << why;
    const ScreenShot unguided;
    const POINT inFirst = besideThePicture(first.Target);
    const POINT inSecond = besideThePicture(second.Target);

    ASSERT_NE(start(), nullptr) << "no overlay; exit code " << program.exitCode();
    // Drawn once the desktop is dimmed and the icon shows through the hole.
    ASSERT_GE(millisecondsUntil(
                  [&] {
                      return sameAs(pixelAt(inFirst), unguided.at(inFirst)) &&
                             dimmed(pixelAt(farCorner()), unguided.at(farCorner()));
                  },
                  3000),
              0);
    ::Sleep(200);
    clickAt(centreOf(first.Button));
    EXPECT_GE(
        millisecondsUntil([&] { return historyValue(fallback, "DesktopThisPC") == "1"; }, 3000), 0)
        << "not recorded in " << fallback;
    EXPECT_FALSE(exists(beside));
    program.end();

    // The next start goes on with the second step: its icon is clear, the first one dimmed.
    ASSERT_NE(start(), nullptr) << "no overlay; exit code " << program.exitCode();
    EXPECT_GE(millisecondsUntil(
                  [&] {
                      return sameAs(pixelAt(inSecond), unguided.at(inSecond)) &&
                             dimmed(pixelAt(inFirst), unguided.at(inFirst));
                  },
                  3000),
              0)
        << pixelAt(inSecond) << " over " << unguided.at(inSecond) << ", first " << pixelAt(inFirst);
}

// At the display scale of the prefix (GUIDE_DPI: 96, 144 or 192 via its LogPixels value), with
// the shell helper DPI-aware as the real shell is, its icons drawn at the scale: the program,
// aware as its manifest says, punches the hole where the icon is in physical pixels, showing that
// icon whole and nothing of the next, and the screen is kept for the picture of all scales side
// by side (GUIDE_SHOTS).
TEST(DisplayScaling, TheHoleLiesExactlyOverTheIconAtTheScaleOfTheScreen) {
    const std::string folder = environment("GUIDE_STAGE");
    ASSERT_FALSE(folder.empty()) << "run by installer_wine_test.sh";
    ASSERT_EQ(::GetACP(), 936u) << "the shipped guide's captions need code page 936";
    const auto platform = platform::win32::createPlatform();
    const std::string dpi = environment("GUIDE_DPI");
    ASSERT_EQ(std::to_string(platform->windows().dpiAt(platform->windows().workArea())), dpi);
    desktop::test::ShellHelperProcess shell{{}};
    ASSERT_TRUE(shell.running());
    TStepGeometry first;
    std::string why;
    ASSERT_TRUE(stepGeometry(*platform, folder, "DesktopThisPC", "ACNext", first, why)) << why;
    const ScreenShot unguided;
    const platform::Box& icon = first.Target;
    // The icon's corners, as far as they lie on the screen, and its middle.
    const std::vector<POINT> inside = {besideThePicture(icon), centreOf(icon),
                                       POINT{std::max(icon.x + 2, 0), icon.y + 2},
                                       POINT{icon.x + icon.width - 3, icon.y + icon.height - 3}};

    // The text is measured as it is drawn, at the screen's scale, so it fits its box at every
    // scale: 12 points are 16 pixels at 96 DPI, 24 at 144, 32 at 192.
    const auto metrics = platform::createNativeTextMetrics();
    const platform::FontSpec font{"WenQuanYi Zen Hei", 12, std::stoi(dpi)};
    const HDC screen = ::GetDC(nullptr);
    const HFONT scaled =
        ::CreateFontA(-::MulDiv(12, std::stoi(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, font.name.c_str());
    const HGDIOBJ before = ::SelectObject(screen, scaled);
    SIZE drawn{};
    ::GetTextExtentPoint32A(screen, "Next step", 9, &drawn);
    ::SelectObject(screen, before);
    ::DeleteObject(scaled);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(metrics->textWidth(font, "Next step"), drawn.cx);
    EXPECT_EQ(metrics->textHeight(font, "Next step"), drawn.cy);

    ProgramProcess program;
    ASSERT_TRUE(program.start("\"" + folder + "DesktopNav.exe\"", folder));
    const HWND overlay = program.waitForOverlay(kShowTimeoutMs);
    ASSERT_NE(overlay, nullptr) << "no overlay; exit code " << program.exitCode();
    guide::test::expectCoversTheScreen(overlay);
    const auto holeIsOverTheIcon = [&] {
        for (const POINT& p : inside) {
            if (!sameAs(pixelAt(p), unguided.at(p))) {
                return false;
            }
        }
        return dimmed(pixelAt(farCorner()), unguided.at(farCorner()));
    };
    EXPECT_GE(millisecondsUntil(holeIsOverTheIcon, 3000), 0)
        << "icon at " << icon.x << "," << icon.y << " " << icon.width << "x" << icon.height;
    // The hole shows the icon whole and nothing of the icon below it, as a user sees them.
    const RECT below = shell.bounds(1);
    EXPECT_EQ(holeShowsOnly(
                  icon, {below.left, below.top, below.right - below.left, below.bottom - below.top},
                  unguided, ScreenShot()),
              "");
    ::Sleep(200);
    EXPECT_TRUE(ScreenShot().saveBmp(environment("GUIDE_SHOTS") + "\\shot-" + dpi + ".bmp"));
    program.end();
}

}  // namespace
}  // namespace guide::app::test
