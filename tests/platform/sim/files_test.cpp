// The in-memory file system: names as Windows compares them, folders made one at a time.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

struct PathCase {
    const char* written;
    const char* probed;
    bool found;
    friend std::ostream& operator<<(std::ostream& out, const PathCase& c) {
        return out << '"' << c.written << "\" probed as \"" << c.probed << '"';
    }
};

class SimFileNames : public testing::TestWithParam<PathCase> {};

TEST_P(SimFileNames, FollowWindowsRules) {
    SimPlatform sim;
    sim.simFiles().addFile(GetParam().written, "data");
    EXPECT_EQ(sim.files().fileExists(GetParam().probed), GetParam().found);
    EXPECT_EQ(sim.files().readFile(GetParam().probed).has_value(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SimFileNames,
    testing::Values(PathCase{"C:\\App\\Guide\\a.xml", "c:\\app\\guide\\A.XML", true},
                    PathCase{"C:\\App\\Guide\\a.xml", "C:/App/Guide/a.xml", true},
                    PathCase{"C:\\App\\Guide\\a.xml", "Guide\\a.xml", true},  // current folder
                    PathCase{"C:\\App\\Guide\\a.xml", "C:\\App\\x\\..\\Guide\\.\\a.xml", true},
                    PathCase{"C:\\App\\Guide\\a.xml", "C:\\App\\Guide", false},
                    PathCase{"C:\\App\\Guide\\a.xml", "", false},
                    PathCase{"C:\\App\\Guide\\a.xml", "D:\\App\\Guide\\a.xml", false}));

TEST(SimFiles, WritesNeedAFolderAndFoldersAreMadeOneAtATime) {
    SimPlatform sim;
    IFiles& files = sim.files();
    EXPECT_TRUE(files.directoryExists("C:\\App\\"));
    EXPECT_TRUE(files.directoryExists("C:\\"));
    EXPECT_FALSE(files.writeFile("C:\\App\\Guide\\GuideHis.dat", "[x]"));
    EXPECT_FALSE(files.createDirectory("C:\\App\\Guide\\Image"));
    EXPECT_TRUE(files.createDirectory("C:\\App\\Guide"));
    EXPECT_FALSE(files.createDirectory("C:\\App\\Guide"));
    EXPECT_TRUE(files.writeFile("C:\\App\\Guide\\GuideHis.dat", "[x]"));
    EXPECT_TRUE(files.writeFile("c:\\app\\guide\\guidehis.dat", "[y]"));
    EXPECT_EQ(files.readFile("C:\\App\\Guide\\GuideHis.dat"), "[y]");
    EXPECT_EQ(sim.simFiles().fileNames(),
              (std::vector<std::string>{"C:\\App\\Guide\\GuideHis.dat"}));
    EXPECT_FALSE(files.writeFile("C:\\App\\Guide", "folder"));
    EXPECT_TRUE(files.removeFile("C:\\App\\Guide\\GuideHis.dat"));
    EXPECT_FALSE(files.removeFile("C:\\App\\Guide\\GuideHis.dat"));
    EXPECT_FALSE(files.fileExists("C:\\App\\Guide\\GuideHis.dat"));
}

TEST(SimFiles, NameTheUsersLocalAppDataFolderWhichExists) {
    SimPlatform sim;
    IFiles& files = sim.files();
    EXPECT_EQ(files.localAppDataFolder(), "C:\\Users\\User\\AppData\\Local\\");
    EXPECT_TRUE(files.directoryExists(files.localAppDataFolder()));
    EXPECT_TRUE(files.createDirectory(files.localAppDataFolder() + "Vorn Guide"));
    sim.simFiles().setLocalAppDataFolder("D:\\Profiles\\u\\");
    EXPECT_TRUE(files.directoryExists("D:\\Profiles\\u\\"));
    sim.simFiles().setLocalAppDataFolder("");
    EXPECT_EQ(files.localAppDataFolder(), "");
}

}  // namespace
}  // namespace guide::platform::sim
