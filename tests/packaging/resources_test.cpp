// What Windows reads from our programs before they run, read back through the Windows API: the
// manifest of every program with windows, the version and icon of the programs users install, and
// the version of the SDK's DLL.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_folder.h"

namespace guide::packaging::test {
namespace {

std::string besideThisTest(const std::string& name) {
    return guide::test::programFolder() + name;
}

// The bytes of resource 1 of a type, empty when the program has none.
std::string resourceOf(const std::string& program, LPCSTR type) {
    const HMODULE module = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        return "";
    }
    std::string text;
    if (const HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(1), type)) {
        const HGLOBAL loaded = ::LoadResource(module, found);
        const char* bytes = static_cast<const char*>(::LockResource(loaded));
        if (bytes) {
            text.assign(bytes, ::SizeofResource(module, found));
        }
    }
    ::FreeLibrary(module);
    return text;
}

// One string of the version resource's US English block.
std::string versionString(const std::string& program, const std::string& name) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !::GetFileVersionInfoA(program.c_str(), 0, size, block.data())) {
        return "";
    }
    char* value = nullptr;
    UINT length = 0;
    const std::string path = "\\StringFileInfo\\040904B0\\" + name;
    if (!::VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
        return "";
    }
    return std::string(value, length - 1);
}

// The version resource's fixed part; all zero when there is none.
VS_FIXEDFILEINFO fixedInfo(const std::string& program) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
    std::vector<char> block(size);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (size == 0 || !::GetFileVersionInfoA(program.c_str(), 0, size, block.data()) ||
        !::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    return *fixed;
}

std::string fixedVersion(const std::string& program) {
    const VS_FIXEDFILEINFO fixed = fixedInfo(program);
    if (fixed.dwSignature == 0) {
        return "";
    }
    return std::to_string(HIWORD(fixed.dwProductVersionMS)) + "." +
           std::to_string(LOWORD(fixed.dwProductVersionMS)) + "." +
           std::to_string(HIWORD(fixed.dwProductVersionLS));
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class EveryProgramWithWindows : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryProgramWithWindows, DeclaresPerMonitorDpiAwarenessCommonControlsAndTheUsersRights) {
    const std::string manifest = resourceOf(besideThisTest(GetParam()), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty()) << GetParam() << " has no manifest";
    EXPECT_TRUE(contains(manifest, ">PerMonitorV2, PerMonitor</dpiAwareness>"));
    EXPECT_TRUE(contains(manifest, ">true/pm</dpiAware>"));
    EXPECT_TRUE(
        contains(manifest, "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""));
    EXPECT_TRUE(contains(manifest, "level=\"asInvoker\""));
    // Windows 7 and 10 among the supported versions.
    EXPECT_TRUE(contains(manifest, "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"));
    EXPECT_TRUE(contains(manifest, "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"));
    // Strings stay in the system's ANSI code page.
    EXPECT_FALSE(contains(manifest, "<activeCodePage"));
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgramWithWindows,
                         ::testing::Values("DesktopNav.exe", "SampleHost.exe", "FakeShell.exe",
                                           "DiagnosticsShot.exe", "overlay-geometry.exe"));

class InstalledPrograms : public ::testing::TestWithParam<const char*> {};

TEST_P(InstalledPrograms, CarryTheProductsNameVersionAndIcon) {
    const std::string program = besideThisTest(GetParam());
    EXPECT_EQ(versionString(program, "ProductName"), "Vorn Guide");
    EXPECT_EQ(versionString(program, "ProductVersion"), GUIDE_VERSION);
    EXPECT_EQ(versionString(program, "FileVersion"), GUIDE_VERSION);
    EXPECT_EQ(versionString(program, "OriginalFilename"), GetParam());
    EXPECT_EQ(fixedVersion(program), GUIDE_VERSION);
    // The icon group lists the sizes from 16 to 256 pixels.
    const std::string icons = resourceOf(program, RT_GROUP_ICON);
    ASSERT_GE(icons.size(), 6u) << "no icon";
    EXPECT_EQ(static_cast<unsigned char>(icons[4]), 5);
}

INSTANTIATE_TEST_SUITE_P(Programs, InstalledPrograms,
                         ::testing::Values("DesktopNav.exe", "SampleHost.exe"));

// The SDK's DLL, which a host ships beside its program: the product's name and version, as a
// library.
TEST(SdkLibrary, CarriesTheProductsNameAndVersion) {
    const std::string library = besideThisTest("VornGuide.dll");
    EXPECT_EQ(versionString(library, "ProductName"), "Vorn Guide");
    EXPECT_EQ(versionString(library, "ProductVersion"), GUIDE_VERSION);
    EXPECT_EQ(versionString(library, "FileVersion"), GUIDE_VERSION);
    EXPECT_EQ(versionString(library, "OriginalFilename"), "VornGuide.dll");
    EXPECT_FALSE(versionString(library, "FileDescription").empty());
    EXPECT_EQ(fixedVersion(library), GUIDE_VERSION);
    EXPECT_EQ(fixedInfo(library).dwFileType, DWORD{VFT_DLL});
}

}  // namespace
}  // namespace guide::packaging::test
