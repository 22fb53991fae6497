// The shown-steps history, against this build's real profile files (Windows' own functions
// under Wine, our store on Linux) and against the simulated ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "guide_test_support.h"
#include "platform/sim/profile.h"
#include "support/scratch_folder.h"

namespace guide::navigation::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// One of the two stores the History tests run on. Both offer profiles(), file() and plant() under
// the same names, which is all the fixture asks of its Store; this one works on a real file in a
// scratch folder.
class NativeHistory {
  public:
    platform::IProfileFiles& profiles() { return *profiles_; }
    std::string file() const { return (folder_.path() / "G.His").string(); }
    void plant(const std::string& text) {
        // Replaces the whole file, byte for byte, so a planted history keeps its own line ends.
        std::ofstream(folder_.path() / "G.His", std::ios::binary) << text;
    }

  private:
    test::ScratchFolder folder_;
    std::unique_ptr<platform::IProfileFiles> profiles_ = platform::createNativeProfileFiles();
};

// The same three members over the simulated profile files, where the path is only a name and
// nothing reaches the disk.
class SimHistory {
  public:
    platform::IProfileFiles& profiles() { return profiles_; }
    std::string file() const { return "C:\\App\\Guide\\G.His"; }
    void plant(const std::string& text) { profiles_.setFileText(file(), text); }

  private:
    platform::sim::SimProfileFiles profiles_;
};

template <typename Store>
class History : public ::testing::Test {
  protected:
    // f0 lends its simulated desktop, platform swaps in the store's profile files, and f is the
    // fixture whose navigation object the tests drive on that mix.
    History() : platform(f0.sim, store.profiles()), f(&platform) {}

    // A guide "G" (or another ID) whose one face "F" is loaded, with the history in the store.
    bool loadSteps(const Names& ids, const std::string& guideId = "G") {
        // Sets the fields directly instead of loading a guide file, so the history can lie
        // wherever the store keeps it. Steps are cleared on each call, while the face is added
        // only once; loadStepsXml refuses to work without a face.
        TFunNavigation& nav = f.nav();
        nav.clearSteps();
        nav.GuideID = guideId;
        nav.HistoryFile = store.file();
        if (nav.Faces.empty()) {
            nav.Faces.push_back(std::make_unique<TFaceConfig>());
            nav.Faces.back()->ID = "F";
        }
        std::string steps;
        for (const std::string& id : ids) {
            steps += "<Step ID=\"" + id + "\" FormID=\"F\"/>";
        }
        std::int32_t count = 0;
        return nav.loadStepsXml(guideWithSteps(steps, guideId), count);
    }
    Names loaded() {
        Names ids;
        for (const auto& step : f.nav().Steps) {
            ids.push_back(step->ID);
        }
        return ids;
    }
    // Asks the store itself, not the navigation object, so it shows what was really written and in
    // which order.
    Names keys(const std::string& guideId = "G") {
        return store.profiles().keyNames(store.file(), guideId);
    }

    // The order of these four matters: platform refers to store and f0, and f to platform, so each
    // must be built after what it uses and destroyed before it.
    Store store;
    GuideFixture f0;
    ProfilePlatform platform;
    GuideFixture f;
};

using Stores = ::testing::Types<NativeHistory, SimHistory>;
// Runs each test below once per store. The fixture depends on the type, which is why its members
// are reached through this->.
TYPED_TEST_SUITE(History, Stores);

TYPED_TEST(History, RecordsTheCurrentStepOrAllSteps) {
    ASSERT_TRUE(this->loadSteps({"S1", "S2", "S3"}));
    TFunNavigation& nav = this->f.nav();
    nav.markShown(false);  // no current step: nothing
    EXPECT_TRUE(this->keys().empty());
    nav.CurrentStep = nav.Steps[1].get();
    nav.markShown(false);
    EXPECT_EQ(this->keys(), (Names{"S2"}));
    // S2 is already recorded and keeps its place; S1 and S3 are added behind it, and no key
    // appears twice.
    nav.markShown(true);
    EXPECT_EQ(this->keys(), (Names{"S2", "S1", "S3"}));
    EXPECT_EQ(this->store.profiles().readString(this->store.file(), "G", "S1", ""), "1");

    // With all three steps in the history, a second load still succeeds but leaves no step and
    // says so in the last error.
    ASSERT_TRUE(this->loadSteps({"S1", "S2", "S3"}));
    EXPECT_TRUE(nav.Steps.empty());
    EXPECT_EQ(nav.getLastError(), msg("当前所有向导步骤已经提示过，不需要再提示!"));
}

TYPED_TEST(History, ComparesStepIdsIgnoringCase) {
    // Both the section and the key differ in case from the guide's own ID and step ID, and must
    // match nevertheless.
    this->store.profiles().writeString(this->store.file(), "g", "STEP1", "1");
    ASSERT_TRUE(this->loadSteps({"Step1", "Step2"}));
    EXPECT_EQ(this->loaded(), (Names{"Step2"}));
}

TYPED_TEST(History, KeepsGuidesApart) {
    this->store.profiles().writeString(this->store.file(), "Other", "S1", "1");
    ASSERT_TRUE(this->loadSteps({"S1"}));
    EXPECT_EQ(this->loaded(), (Names{"S1"}));
}

// A section whose key names fill more than one 16384-byte buffer: the steps named late are still
// seen as shown, and compaction keeps exactly the keys of the guide's steps.
TYPED_TEST(History, ReadsEveryKeyAndCompactsALargeHistory) {
    platform::IProfileFiles::Entries entries;
    // Each name has 13 characters and a terminator, so 2600 of them take 36400 characters, more
    // than two buffers of 16384. ZZLast, added after them, is seen only if reading goes on past
    // the first buffers.
    for (int i = 0; i < 2600; ++i) {
        entries.emplace_back("OldStep_" + std::to_string(10000 + i), "1");
    }
    entries.emplace_back("ZZLast", "1");
    ASSERT_TRUE(this->store.profiles().writeSection(this->store.file(), "G", entries));
    ASSERT_TRUE(this->store.profiles().writeString(this->store.file(), "Other", "Keep", "1"));

    ASSERT_TRUE(this->loadSteps({"zzlast", "OldStep_10001", "Fresh"}));
    EXPECT_EQ(this->loaded(), (Names{"Fresh"}));
    // The load itself compacted the section: of 2601 keys only the two that belong to steps of
    // this guide remain, in their stored order and spelling. Fresh has not been shown and gets no
    // key, and the other guide's section is untouched.
    EXPECT_EQ(this->keys(), (Names{"OldStep_10001", "ZZLast"}));
    EXPECT_EQ(this->keys("Other"), (Names{"Keep"}));
}

TYPED_TEST(History, LeavesAHistoryOf2000KeysAsItIs) {
    platform::IProfileFiles::Entries entries;
    // Only K1 belongs to a step of this guide, so a compaction would leave a single key; at 2000
    // keys none takes place yet.
    for (int i = 0; i < 2000; ++i) {
        entries.emplace_back("K" + std::to_string(i), "1");
    }
    ASSERT_TRUE(this->store.profiles().writeSection(this->store.file(), "G", entries));
    ASSERT_TRUE(this->loadSteps({"K1", "New"}));
    EXPECT_EQ(this->keys().size(), 2000u);
}

// History files written by Windows' own functions (under Wine) and by our Linux store.
TYPED_TEST(History, ReadsHistoriesWrittenByEitherSystem) {
    for (const char* leaf : {"written_by_windows.His", "written_by_linux.His"}) {
        SCOPED_TRACE(leaf);
        this->store.plant(testData(std::string("platform/data/") + leaf));
        // Both files must name every step but NewOne, so the same list is left whichever system
        // wrote the history.
        ASSERT_TRUE(this->loadSteps({"Welcome", "Browser", "NewOne", "OPENMAIL"}, "DesktopGuide"));
        EXPECT_EQ(this->loaded(), (Names{"NewOne"}));
    }
}

// Steps of guide "G" loaded without a guide file, so no history file is named.
bool loadWithoutGuideFile(GuideFixture& f, const std::string& steps) {
    // HistoryFile is left unset on purpose, so that markShown has to choose the file.
    f.nav().GuideID = "G";
    f.nav().Faces.push_back(std::make_unique<TFaceConfig>());
    f.nav().Faces.back()->ID = "F";
    std::int32_t count = 0;
    return f.nav().loadStepsXml(guideWithSteps(steps), count);
}

TEST(HistoryFile, DefaultsToTheProgramsHistoryWhenTheGuideNamedNone) {
    GuideFixture f;
    ASSERT_TRUE(loadWithoutGuideFile(f, "<Step ID=\"S1\" FormID=\"F\"/>"));
    f.nav().markShown(true);
    EXPECT_EQ(f.nav().HistoryFile, "C:\\App\\Guide\\GuideHis.dat");
    // The default lies in the Guide folder of the program; the guide's ID still names the section,
    // so guides can share this one file.
    EXPECT_EQ(f.sim.simProfiles().keyNames("C:\\App\\Guide\\GuideHis.dat", "G"), (Names{"S1"}));
}

TEST(HistoryFile, AFailedWriteIsLogged) {
    GuideFixture f;
    // An equals sign separates key and value in a profile file, so this ID cannot be stored as a
    // key and the write fails. markShown reports that in the log and does not throw.
    ASSERT_TRUE(loadWithoutGuideFile(f, "<Step ID=\"a=b\" FormID=\"F\"/>"));
    f.nav().markShown(true);
    EXPECT_TRUE(f.logged(msg("无法写入向导历史文件：") + "C:\\App\\Guide\\GuideHis.dat"));
}

}  // namespace
}  // namespace guide::navigation::testing
