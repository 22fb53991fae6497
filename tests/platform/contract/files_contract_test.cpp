// Files and folders: the atomic write, reading, removing, and how files and folders are told
// apart, with names in the Windows form the core keeps.
#include <string>
#include <vector>

#include "platform/contract/backends.h"
#include "platform/contract/services.h"

namespace guide::platform::contract {
namespace {

template <class Backend>
class FilesContract : public ::testing::Test {
  protected:
    std::string name(const std::string& leaf) const { return backend.folder() + leaf; }
    Backend backend;
    IFiles& files = backend.files();
};
TYPED_TEST_SUITE(FilesContract, ServiceBackends, BackendName);

TYPED_TEST(FilesContract, WritesReadsAndReplacesWithNothingLeftBeside) {
    IFiles& files = this->files;
    const std::string name = this->name("DesktopIco.His");
    const std::string content("[Guide]\r\nStep=1\r\n\0\xff", 19);
    ASSERT_TRUE(files.writeFile(name, "a longer first content"));
    ASSERT_TRUE(files.writeFile(name, content));
    EXPECT_EQ(files.readFile(name), content);
    EXPECT_EQ(this->backend.entries(), std::vector<std::string>{"DesktopIco.His"});
    ASSERT_TRUE(files.writeFile(name, ""));
    EXPECT_EQ(files.readFile(name), "");
}

TYPED_TEST(FilesContract, WritingIntoAMissingFolderFails) {
    EXPECT_FALSE(this->files.writeFile(this->name("missing\\file.txt"), "x"));
    EXPECT_FALSE(this->files.fileExists(this->name("missing\\file.txt")));
    EXPECT_TRUE(this->backend.entries().empty());
}

TYPED_TEST(FilesContract, FilesAndFoldersAreToldApart) {
    IFiles& files = this->files;
    this->backend.makeFolder(this->name("Guide"));
    const std::string file = this->name("Guide\\DesktopIco.xml");
    ASSERT_TRUE(files.writeFile(file, "<x/>"));
    EXPECT_TRUE(files.directoryExists(this->name("Guide")));
    EXPECT_TRUE(files.directoryExists(this->name("Guide\\")));
    EXPECT_FALSE(files.fileExists(this->name("Guide")));
    EXPECT_TRUE(files.fileExists(file));
    EXPECT_FALSE(files.directoryExists(file));
    EXPECT_FALSE(files.readFile(this->name("Guide")).has_value());
    EXPECT_FALSE(files.readFile(this->name("none")).has_value());
    EXPECT_FALSE(files.fileExists(this->name("none")));
    // A folder is never replaced by a file, nor removed as one.
    EXPECT_FALSE(files.writeFile(this->name("Guide"), "folder"));
    EXPECT_FALSE(files.removeFile(this->name("Guide")));
    EXPECT_TRUE(files.directoryExists(this->name("Guide")));
    EXPECT_TRUE(files.removeFile(file));
    EXPECT_FALSE(files.fileExists(file));
    EXPECT_FALSE(files.removeFile(file));
}

TYPED_TEST(FilesContract, AFolderIsMadeOneLevelAtATime) {
    IFiles& files = this->files;
    EXPECT_TRUE(files.createDirectory(this->name("made")));
    EXPECT_TRUE(files.directoryExists(this->name("made")));
    // A folder that is there already is what was asked for.
    EXPECT_TRUE(files.createDirectory(this->name("made")));
    EXPECT_FALSE(files.createDirectory(this->name("no\\such\\parent")));
    EXPECT_FALSE(files.directoryExists(this->name("no")));
    ASSERT_TRUE(files.writeFile(this->name("plain"), "x"));
    EXPECT_FALSE(files.createDirectory(this->name("plain")));
    EXPECT_EQ(files.readFile(this->name("plain")), "x");
}

TYPED_TEST(FilesContract, ANameEndingInABackslashNamesNoFile) {
    IFiles& files = this->files;
    const std::string file = this->name("a.xml");
    ASSERT_TRUE(files.writeFile(file, "<a/>"));
    EXPECT_TRUE(files.fileExists(file));
    EXPECT_FALSE(files.fileExists(file + "\\"));
    EXPECT_FALSE(files.readFile(file + "\\").has_value());
    EXPECT_FALSE(files.directoryExists(file + "\\"));
    EXPECT_FALSE(files.writeFile(file + "\\", "x"));
    EXPECT_EQ(files.readFile(file), "<a/>");
}

TYPED_TEST(FilesContract, AnEmptyNameNamesNothing) {
    IFiles& files = this->files;
    EXPECT_FALSE(files.fileExists(""));
    EXPECT_FALSE(files.readFile("").has_value());
    EXPECT_FALSE(files.writeFile("", "x"));
    EXPECT_FALSE(files.removeFile(""));
}

}  // namespace
}  // namespace guide::platform::contract
