// Named mutexes, the in-memory file system, debugger output and the executable's place.
#include <gtest/gtest.h>

#include "platform/sim/backend.h"

namespace guide::platform::sim {
namespace {

TEST(SimMutex, SecondCreatorSeesItExistAndGetsNoOwnership) {
    SimPlatform sim;
    auto first = sim.system().createMutex("TheVornDesktopNav", true);
    EXPECT_FALSE(first->alreadyExisted());
    EXPECT_TRUE(sim.simSystem().mutexOwned("TheVornDesktopNav"));
    auto other = sim.system().createMutex("thevorndesktopnav", true);  // case matters
    EXPECT_FALSE(other->alreadyExisted());
    {
        auto second = sim.system().createMutex("TheVornDesktopNav", true);
        EXPECT_TRUE(second->alreadyExisted());
        second->release();  // not the owner: changes nothing
        EXPECT_TRUE(sim.simSystem().mutexOwned("TheVornDesktopNav"));
        EXPECT_EQ(sim.simSystem().mutexHandles("TheVornDesktopNav"), 2);
    }
    first->release();
    EXPECT_FALSE(sim.simSystem().mutexOwned("TheVornDesktopNav"));
    EXPECT_EQ(sim.simSystem().mutexHandles("TheVornDesktopNav"), 1);  // released, still open
    first.reset();
    EXPECT_EQ(sim.simSystem().mutexHandles("TheVornDesktopNav"), 0);
    EXPECT_FALSE(sim.system().createMutex("TheVornDesktopNav", true)->alreadyExisted());
}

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

TEST(SimSystem, SleepDebugOutputAndExecutable) {
    SimPlatform sim;
    sim.system().sleep(3000);
    sim.system().debugOutput("[TGdipImage.LoadFromStream]broken");
    EXPECT_EQ(sim.now(), 3000u);
    EXPECT_EQ(sim.simSystem().debugLines(),
              (std::vector<std::string>{"[TGdipImage.LoadFromStream]broken"}));
    EXPECT_EQ(sim.system().executablePath(), "C:\\App\\VornGuide.exe");
    sim.simSystem().setExecutablePath("D:\\Tools\\Nav.exe");
    EXPECT_EQ(sim.system().executablePath(), "D:\\Tools\\Nav.exe");
    const auto sleeps = sim.calls().named("system.sleep");
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0].args, (std::vector<std::int64_t>{3000}));
    EXPECT_EQ(sleeps[0].str(), "system.sleep(0xbb8)");
}

TEST(SimProfiles, EveryCallIsLoggedAndReachesTheStore) {
    SimPlatform sim;
    IProfileFiles& profiles = sim.profiles();
    EXPECT_TRUE(profiles.writeString("C:\\App\\Guide\\DesktopIco.His", "Guide", "Step1", "1"));
    EXPECT_EQ(profiles.readString("c:\\app\\guide\\desktopico.his", "GUIDE", "step1", "0"), "1");
    EXPECT_EQ(sim.simProfiles().keyNames("C:\\App\\Guide\\DesktopIco.His", "Guide"),
              std::vector<std::string>{"Step1"});
    const auto writes = sim.calls().named("profiles.writeString");
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].text, "C:\\App\\Guide\\DesktopIco.His|Guide|Step1=1");
    EXPECT_EQ(sim.calls().count("profiles.readString"), 1u);
    EXPECT_FALSE(sim.fontFamilies().families().empty());
    EXPECT_EQ(sim.calls().count("fontFamilies.families"), 1u);
}

}  // namespace
}  // namespace guide::platform::sim
