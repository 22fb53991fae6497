// Guide and history files that are not files on a disk, or far too large, on the Linux file
// service: the guide reports them at once, never waits on a pipe nor reads a device to its end,
// and leaves a history it cannot read as it is.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "guide_test_support.h"
#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"
#include "platform/sim/font_families.h"
#include "support/scratch_folder.h"

namespace guide::navigation::testing {
namespace {

namespace fs = std::filesystem;

// The user's data folder inside the scratch folder while a case runs, so that a history the
// guide cannot write beside itself never reaches the real home.
class ScratchDataHome {
  public:
    explicit ScratchDataHome(const fs::path& folder) {
        if (const char* before = std::getenv("XDG_DATA_HOME")) {
            before_ = before;
        }
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    ~ScratchDataHome() {
        if (before_) {
            ::setenv("XDG_DATA_HOME", before_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    ScratchDataHome(const ScratchDataHome&) = delete;
    ScratchDataHome& operator=(const ScratchDataHome&) = delete;

  private:
    std::optional<std::string> before_;
};

class HostileFiles : public ::testing::Test {
  protected:
    std::string windowsName(const char* leaf) const {
        return platform::posix::toWindowsPath((folder.path() / leaf).string());
    }
    std::string dir() const {
        return platform::posix::toWindowsPath(folder.path().string()) + "\\";
    }
    fs::path at(const char* leaf) const { return folder.path() / leaf; }
    void makeFifo(const char* leaf) { ASSERT_EQ(::mkfifo(at(leaf).c_str(), 0600), 0); }

    test::ScratchFolder folder;
    ScratchDataHome dataHome{folder.path() / "data"};
    std::unique_ptr<platform::IFiles> files = platform::posix::createFiles();
    std::unique_ptr<platform::IProfileFiles> profiles = platform::posix::createProfileFiles();
    platform::sim::SimFontFamilies fonts;
    TReporter reporter;
    TGuide guide{*files, *profiles, fonts, dir(), reporter};
};

TEST_F(HostileFiles, AGuideThatIsNoFileOnADiskIsReported) {
    makeFifo("fifo.xml");
    fs::create_symlink("/dev/zero", at("zero.xml"));
    fs::create_directory(at("folder.xml"));
    std::ofstream(at("huge.xml")) << guideWithSteps("<Step ID=\"S1\" FormID=\"F\"/>");
    fs::resize_file(at("huge.xml"), platform::posix::kMaxWholeFileBytes + 1);
    for (const char* leaf : {"fifo.xml", "zero.xml", "folder.xml", "huge.xml"}) {
        SCOPED_TRACE(leaf);
        EXPECT_FALSE(guide.parseConfig(dir(), leaf));
        EXPECT_FALSE(reporter.lastError().empty());
        EXPECT_TRUE(guide.faces().empty());
    }
    std::int32_t count = 0;
    EXPECT_FALSE(guide.loadSteps(dir(), windowsName("fifo.xml"), count));
}

TEST_F(HostileFiles, AHistoryThatIsNoFileIsNeitherReadNorReplaced) {
    makeFifo("fifo.His");
    fs::create_symlink("/dev/zero", at("zero.His"));
    for (const char* name : {"fifo", "zero"}) {
        SCOPED_TRACE(name);
        const std::string leaf = std::string(name) + ".xml";
        std::ofstream(at(leaf.c_str())) << guideWithSteps("<Step ID=\"S1\" FormID=\"F\"/>");
        ASSERT_TRUE(guide.parseConfig(dir(), leaf)) << reporter.lastError();
        EXPECT_EQ(stepIds(guide), std::vector<std::string>{"S1"});
        guide.markShown(true, nullptr);
        // What cannot be written beside the guide goes to the user's data folder.
        std::ifstream fallback(folder.path() / "data/Vorn Guide" / (std::string(name) + ".His"));
        std::string text((std::istreambuf_iterator<char>(fallback)),
                         std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("S1=1"), std::string::npos) << text;
    }
    EXPECT_TRUE(fs::is_fifo(at("fifo.His")));
    EXPECT_TRUE(fs::is_symlink(at("zero.His")));
}

}  // namespace
}  // namespace guide::navigation::testing
