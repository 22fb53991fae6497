#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"
#include "platform/os/posix/temp_folder.h"

namespace guide::platform::posix {
namespace {

namespace fs = std::filesystem;

class PosixFilesTest : public ::testing::Test {
  protected:
    std::unique_ptr<IFiles> files = createFiles();
    test::TempFolder folder;

    // Every entry of the folder, so a test sees any file left beside the target.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PosixFilesTest, TakeTheXdgDataFolderForLocalAppDataAndMakeIt) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string before = saved ? saved : "";
    const std::string data = folder.path().string() + "/data/home";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(files->localAppDataFolder(), toWindowsPath(data) + "\\");
    EXPECT_TRUE(fs::is_directory(data));
    // A relative one is ignored, as the XDG rules say: the home's folder is taken.
    ::setenv("XDG_DATA_HOME", "relative", 1);
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(files->localAppDataFolder(), toWindowsPath(home + "/.local/share") + "\\");
    if (saved) {
        ::setenv("XDG_DATA_HOME", before.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(PosixFilesTest, WritesAndReadsThroughWindowsNames) {
    const std::string name = folder.windowsName("Guide\\DesktopIco.His");
    fs::create_directory(folder.path() / "Guide");
    const std::string content("[Guide]\r\nStep1=1\r\n\0binary\xff", 24);
    ASSERT_TRUE(files->writeFile(name, content));
    EXPECT_TRUE(files->fileExists(name));
    EXPECT_EQ(files->readFile(name), content);
    EXPECT_TRUE(fs::is_regular_file(folder.path() / "Guide" / "DesktopIco.His"));
}

TEST_F(PosixFilesTest, ReplacingKeepsThePermissionsOfTheOldFile) {
    const std::string name = folder.windowsName("private.ini");
    ASSERT_TRUE(files->writeFile(name, "a"));
    ::chmod((folder.path() / "private.ini").c_str(), 0600);
    ASSERT_TRUE(files->writeFile(name, "b"));
    struct stat info {};
    ASSERT_EQ(::stat((folder.path() / "private.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PosixFilesTest, APipeIsWrittenToAndNeverReplaced) {
    const fs::path pipe = folder.path() / "pipe.His";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    auto received = std::async(std::launch::async, [&] {
        std::ifstream in(pipe, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    });
    EXPECT_TRUE(files->writeFile(folder.windowsName("pipe.His"), "[Guide]\r\n"));
    EXPECT_EQ(received.get(), "[Guide]\r\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entries(), std::vector<std::string>{"pipe.His"});
}

TEST_F(PosixFilesTest, AFolderIsNeverReplaced) {
    fs::create_directory(folder.path() / "folder.His");
    EXPECT_FALSE(files->writeFile(folder.windowsName("folder.His"), "x"));
    EXPECT_TRUE(fs::is_directory(folder.path() / "folder.His"));
}

TEST_F(PosixFilesTest, AFailedWriteLeavesNothingBehind) {
    // The rename fails when the target is a folder; the content written beside must go too.
    fs::create_directory(folder.path() / "busy");
    EXPECT_FALSE(files->writeFile(folder.windowsName("busy"), "content"));
    EXPECT_EQ(entries(), std::vector<std::string>{"busy"});
    EXPECT_TRUE(files->directoryExists(folder.windowsName("busy")));
    // A missing folder: nothing can be written.
    EXPECT_FALSE(files->writeFile(folder.windowsName("missing\\file.txt"), "content"));
    EXPECT_FALSE(fs::exists(folder.path() / "missing"));
}

// A pipe would wait for a writer and a device never ends: only regular files of a sane size are
// read, whatever name or link leads to them.
TEST_F(PosixFilesTest, OnlyRegularFilesOfASaneSizeAreRead) {
    ASSERT_EQ(::mkfifo((folder.path() / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder.path() / "zero.His");
    { std::ofstream(folder.path() / "huge.xml"); }
    fs::resize_file(folder.path() / "huge.xml", kMaxWholeFileBytes + 1);
    for (const char* name : {"fifo", "zero.His", "huge.xml"}) {
        EXPECT_FALSE(files->readFile(folder.windowsName(name)).has_value()) << name;
    }
    EXPECT_FALSE(files->readFile("/dev/zero").has_value());
    fs::resize_file(folder.path() / "huge.xml", kMaxWholeFileBytes);
    const auto largest = files->readFile(folder.windowsName("huge.xml"));
    ASSERT_TRUE(largest.has_value());
    EXPECT_EQ(largest->size(), kMaxWholeFileBytes);
}

// A file is read exactly, whether it ends just before, at or after the size of a read; a file
// that reports no size (as the kernel's own files do) is read to its end all the same.
TEST_F(PosixFilesTest, ReadsEveryByteWhateverTheSize) {
    for (const std::size_t size : {0u, 1u, 4095u, 4096u, 4097u, 8193u, 300000u}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            content[i] = static_cast<char>('a' + i % 26);
        }
        ASSERT_TRUE(files->writeFile(folder.windowsName("f.His"), content));
        EXPECT_EQ(files->readFile(folder.windowsName("f.His")), content) << size;
    }
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(readWholeFile("/proc/self/cmdline"), expected);
}

TEST_F(PosixFilesTest, ALinkStaysALinkToTheWrittenFile) {
    ASSERT_TRUE(files->writeFile(folder.windowsName("real.His"), "old"));
    fs::create_symlink(folder.path() / "real.His", folder.path() / "link.His");
    ASSERT_TRUE(files->writeFile(folder.windowsName("link.His"), "new"));
    EXPECT_TRUE(fs::is_symlink(folder.path() / "link.His"));
    EXPECT_EQ(files->readFile(folder.windowsName("real.His")), "new");
    EXPECT_EQ(entries(), (std::vector<std::string>{"link.His", "real.His"}));
}

TEST_F(PosixFilesTest, RelativeNamesAreTakenFromTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::create_directory(folder.path() / "rel");
    fs::current_path(folder.path());
    const bool written = files->writeFile("rel\\..\\here.txt", "relative");
    const bool seen = files->fileExists("here.txt");
    fs::current_path(before);
    EXPECT_TRUE(written);
    EXPECT_TRUE(seen);
    std::ifstream in(folder.path() / "here.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "relative");
}

}  // namespace
}  // namespace guide::platform::posix
