// What Windows' own file functions add to the contract: the user's folder as the system names
// it, a file another program holds open.
#include <windows.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/win32/services.h"
#include "platform/win32/temp_folder.h"

namespace guide::platform::win32 {
namespace {

using test::TempFolder;

class Win32FilesTest : public ::testing::Test {
  protected:
    std::unique_ptr<IFiles> owned = createFiles();
    IFiles& files = *owned;
    TempFolder folder;
};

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

}  // namespace
}  // namespace guide::platform::win32
