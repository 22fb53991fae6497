#include <windows.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"
#include "platform/win32/temp_folder.h"

namespace guide::platform::win32 {
namespace {

using test::TempFolder;

class Win32FilesTest : public ::testing::Test {
  protected:
    std::unique_ptr<IPlatform> platform = createPlatform();
    IFiles& files = platform->files();
    TempFolder folder;
};

TEST_F(Win32FilesTest, WritesReadsAndReplacesWithNothingLeftBeside) {
    const std::string name = folder / "DesktopIco.His";
    const std::string content("[Guide]\r\nStep=1\r\n\0\xff", 19);
    ASSERT_TRUE(files.writeFile(name, "a longer first content"));
    ASSERT_TRUE(files.writeFile(name, content));
    EXPECT_EQ(files.readFile(name), content);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"DesktopIco.His"});
    ASSERT_TRUE(files.writeFile(name, ""));
    EXPECT_EQ(files.readFile(name), "");
}

TEST_F(Win32FilesTest, NameTheUsersLocalAppDataFolderAsTheSystemDoes) {
    const std::string folder = files.localAppDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(files.directoryExists(folder));
    char expected[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableA("LOCALAPPDATA", expected, MAX_PATH), 0u);
    EXPECT_EQ(folder, std::string(expected) + "\\");
}

TEST_F(Win32FilesTest, AFailedWriteKeepsTheOldFileWhole) {
    const std::string name = folder / "locked.ini";
    ASSERT_TRUE(files.writeFile(name, "what was recorded"));
    // Another program holds the file open without sharing: the replace must fail as a whole.
    HANDLE held = ::CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files.writeFile(name, "new"));
    ::CloseHandle(held);
    EXPECT_EQ(files.readFile(name), "what was recorded");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"locked.ini"});
}

TEST_F(Win32FilesTest, WritingIntoAMissingFolderFails) {
    EXPECT_FALSE(files.writeFile(folder / "missing\\file.txt", "x"));
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(Win32FilesTest, FilesAndFoldersAreToldApart) {
    ASSERT_TRUE(files.createDirectory(folder / "Guide"));
    EXPECT_TRUE(files.createDirectory(folder / "Guide"));
    EXPECT_FALSE(files.createDirectory(folder / "no\\parent"));
    ASSERT_TRUE(files.writeFile(folder / "Guide\\DesktopIco.xml", "<x/>"));
    EXPECT_TRUE(files.directoryExists(folder / "Guide"));
    EXPECT_FALSE(files.fileExists(folder / "Guide"));
    EXPECT_TRUE(files.fileExists(folder / "Guide\\DesktopIco.xml"));
    EXPECT_FALSE(files.directoryExists(folder / "Guide\\DesktopIco.xml"));
    EXPECT_FALSE(files.readFile(folder / "Guide").has_value());
    EXPECT_FALSE(files.readFile(folder / "none").has_value());
    EXPECT_TRUE(files.removeFile(folder / "Guide\\DesktopIco.xml"));
    EXPECT_FALSE(files.fileExists(folder / "Guide\\DesktopIco.xml"));
    EXPECT_FALSE(files.removeFile(folder / "Guide\\DesktopIco.xml"));
}

}  // namespace
}  // namespace guide::platform::win32
