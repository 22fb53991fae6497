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

TEST(SimFiles, WritesNeedAFolderAndNamesKeepTheirFirstSpelling) {
    SimPlatform sim;
    IFiles& files = sim.files();
    EXPECT_TRUE(files.directoryExists("C:\\App\\"));
    EXPECT_TRUE(files.directoryExists("C:\\"));
    EXPECT_FALSE(files.writeFile("C:\\App\\Guide\\GuideHis.dat", "[x]"));
    sim.simFiles().addDirectory("C:\\App\\Guide");
    EXPECT_TRUE(files.writeFile("C:\\App\\Guide\\GuideHis.dat", "[x]"));
    EXPECT_TRUE(files.writeFile("c:\\app\\guide\\guidehis.dat", "[y]"));
    EXPECT_EQ(files.readFile("C:\\App\\Guide\\GuideHis.dat"), "[y]");
    EXPECT_EQ(sim.simFiles().fileNames(),
              (std::vector<std::string>{"C:\\App\\Guide\\GuideHis.dat"}));
    const auto writes = sim.calls().named("files.writeFile");
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2].args, (std::vector<std::int64_t>{3}));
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
