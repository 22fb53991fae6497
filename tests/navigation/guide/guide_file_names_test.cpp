#include "navigation/guide/guide_file_names.h"

#include <gtest/gtest.h>

#include <set>

#ifdef _WIN32
#include "platform/win32/backend.h"
#else
#include "platform/os/posix/services.h"
#endif

namespace guide::navigation {
namespace {

// A file system that holds exactly the names given, as written.
class NamedFiles final : public platform::IFiles {
  public:
    explicit NamedFiles(std::set<std::string> names) : names_(std::move(names)) {}
    bool fileExists(const std::string& path) const override { return names_.count(path) > 0; }
    bool directoryExists(const std::string&) const override { return true; }
    std::optional<std::string> readFile(const std::string&) const override { return {}; }
    bool writeFile(const std::string&, const std::string&) override { return false; }
    bool removeFile(const std::string&) override { return false; }
    bool createDirectory(const std::string&) override { return false; }
    std::string localAppDataFolder() const override { return ""; }

  private:
    std::set<std::string> names_;
};

TEST(ResolveGuideFile, AppliesTheThreeRules) {
    const std::string dir = "D:\\Guides\\";
    const std::string app = "C:\\App\\";
    const std::string name = "Guide\\Image\\button.png";
    struct Case {
        const char* what;
        std::set<std::string> files;
        std::string expected;
    } cases[] = {
        {"in the directory", {dir + name, app + name}, dir + name},
        {"only below the program", {app + name}, app + name},
        {"nowhere: the fallback stays", {}, "old.png"},
        {"relative in the current folder, also below the program", {name, app + name}, app + name},
        {"relative in the current folder only", {name}, name},
    };
    for (const Case& c : cases) {
        NamedFiles files(c.files);
        EXPECT_EQ(resolveGuideFile(files, dir, name, app, "old.png"), c.expected) << c.what;
    }
}

TEST(ResolveGuideFile, JoinsWithoutASeparatorAndKeepsQualifiedNames) {
    NamedFiles files({"D:\\GuidesPic.png", "E:\\Pic.png", "C:\\App\\E:\\Pic.png"});
    EXPECT_EQ(resolveGuideFile(files, "D:\\Guides", "Pic.png", "C:\\App\\", ""),
              "D:\\GuidesPic.png");
    // A drive-qualified result is kept even when the joined name also exists.
    EXPECT_EQ(resolveGuideFile(files, "X:\\", "E:\\Pic.png", "C:\\App\\", ""), "E:\\Pic.png");
}

// The file service says which names are absolute: drive letters everywhere, and on Linux also
// names that start at the root.
TEST(AbsoluteName, DriveLettersEverywhereAndTheRootOnLinux) {
#ifdef _WIN32
    const auto backend = platform::win32::createPlatform();
    const platform::IFiles& native = backend->files();
    const bool rootIsAbsolute = false;
#else
    const auto files = platform::posix::createFiles();
    const platform::IFiles& native = *files;
    const bool rootIsAbsolute = true;
#endif
    const NamedFiles windowsForm({});  // the rule of names in Windows form, as the sim keeps them
    for (const platform::IFiles* service :
         {&native, static_cast<const platform::IFiles*>(&windowsForm)}) {
        EXPECT_TRUE(service->isAbsolutePath("C:\\Guide\\a.xml"));
        EXPECT_TRUE(service->isAbsolutePath("c:a.xml"));
        EXPECT_FALSE(service->isAbsolutePath("Guide\\DesktopIco.xml"));
        EXPECT_FALSE(service->isAbsolutePath("a"));
        EXPECT_FALSE(service->isAbsolutePath(""));
    }
    EXPECT_FALSE(windowsForm.isAbsolutePath("\\Guide\\a.xml"));
    EXPECT_EQ(native.isAbsolutePath("/home/u/Guide/a.xml"), rootIsAbsolute);
    EXPECT_EQ(native.isAbsolutePath("\\home\\u\\Guide\\a.xml"), rootIsAbsolute);
}

TEST(HistoryFile, ReplacesTheLastExtension) {
    EXPECT_EQ(historyFileFor("C:\\App\\Guide\\DesktopIco.xml"), "C:\\App\\Guide\\DesktopIco.His");
    EXPECT_EQ(historyFileFor("C:\\My.Guides\\Desk"), "C:\\My.His");  // the last "." anywhere
    EXPECT_EQ(historyFileFor("Guide\\Desk"), ".His");
    EXPECT_EQ(historyFileFor("a.b.xml"), "a.b.His");
}

TEST(GuideFileNames, AHighDensityPictureHasTheSuffixBeforeTheExtension) {
    struct Case {
        const char* path;
        const char* dense;
    };
    const Case cases[] = {
        {"Guide\\Image\\Pointer.png", "Guide\\Image\\Pointer@2x.png"},
        {"C:\\App\\Guide\\Image\\button.PNG", "C:\\App\\Guide\\Image\\button@2x.PNG"},
        {"Guide\\Image.d\\Mask", "Guide\\Image.d\\Mask@2x"},
        {"Guide/Image/box.9.png", "Guide/Image/box.9@2x.png"},
        {"Pointer", "Pointer@2x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(highDensityName(c.path), c.dense) << c.path;
    }
}

}  // namespace
}  // namespace guide::navigation
