// The shown-steps history, against the native profile files (Windows' own functions
// under Wine, our store on Linux) and against the simulated ones.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "guide_test_support.h"
#include "platform/sim/profile.h"
#include "support/internal_code_page.h"
#include "support/native_services.h"
#include "support/profile_contents.h"
#include "support/scratch_folder.h"

namespace guide::navigation::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class NativeHistory {
  public:
    // Windows' own functions compare key names in the system's code page, not in ours.
    static constexpr bool kSystemCodePage = true;
    platform::IProfileFiles& profiles() { return native_.profiles(); }
    std::string file() const { return (folder_.path() / "G.His").string(); }
    void plant(const std::string& text) {
        std::ofstream(folder_.path() / "G.His", std::ios::binary) << text;
    }
    test::ProfileContents contents() const { return test::ProfileContents(file()); }

  private:
    test::ScratchFolder folder_;
    test::NativeServices native_;
};

class SimHistory {
  public:
    static constexpr bool kSystemCodePage = false;
    platform::IProfileFiles& profiles() { return profiles_; }
    std::string file() const { return "C:\\App\\Guide\\G.His"; }
    void plant(const std::string& text) { profiles_.setFileText(file(), text); }
    platform::ini::IniDocument contents() const { return profiles_.document(file()); }

  private:
    platform::sim::SimProfileFiles profiles_;
};

// Profile files that keep every history in the store's one file, so that a guide on the
// simulated files keeps its history in a real profile file.
class TOneFile final : public platform::IProfileFiles {
  public:
    TOneFile(platform::IProfileFiles& store, std::string file)
        : store_(store), file_(std::move(file)) {}
    bool writeString(const std::string&, const std::string& section, const std::string& key,
                     const std::string& value) override {
        return store_.writeString(file_, section, key, value);
    }
    bool writeStrings(const std::string&, const std::string& section,
                      const Entries& entries) override {
        return store_.writeStrings(file_, section, entries);
    }
    void forEachKeyName(const std::string&, const std::string& section,
                        const NameVisitor& visit) const override {
        store_.forEachKeyName(file_, section, visit);
    }
    bool writeSection(const std::string&, const std::string& section,
                      const Entries& entries) override {
        return store_.writeSection(file_, section, entries);
    }

  private:
    platform::IProfileFiles& store_;
    std::string file_;
};

template <typename Store>
class History : public ::testing::Test {
  protected:
    History() : oneFile(store.profiles(), store.file()), f(&oneFile) {}

    // Loads a guide "G" (or another ID) of one face "F" and these steps.
    bool loadSteps(const Names& ids, const std::string& guideId = "G") {
        std::string steps;
        for (const std::string& id : ids) {
            steps += "<Step ID=\"" + id + "\" FormID=\"F\"/>";
        }
        f.addGuide("G.xml", guideWithSteps(steps, guideId));
        return f.guide().parseConfig("", "Guide\\G.xml");
    }
    Names loaded() { return stepIds(f.guide()); }
    Names keys(const std::string& guideId = "G") { return store.contents().keyNames(guideId); }

    Store store;
    TOneFile oneFile;
    GuideFixture f;
};

using Stores = ::testing::Types<NativeHistory, SimHistory>;
TYPED_TEST_SUITE(History, Stores);

TYPED_TEST(History, RecordsTheCurrentStepOrAllSteps) {
    ASSERT_TRUE(this->loadSteps({"S1", "S2", "S3"}));
    TGuide& guide = this->f.guide();
    guide.markShown(false, nullptr);  // no current step: nothing
    EXPECT_TRUE(this->keys().empty());
    guide.markShown(false, guide.steps()[1].get());
    EXPECT_EQ(this->keys(), (Names{"S2"}));
    guide.markShown(true, nullptr);
    EXPECT_EQ(this->keys(), (Names{"S2", "S1", "S3"}));
    EXPECT_EQ(this->store.contents().value("G", "S1"), "1");

    ASSERT_TRUE(this->loadSteps({"S1", "S2", "S3"}));
    EXPECT_TRUE(guide.steps().empty());
    EXPECT_EQ(this->f.lastError(), msg("当前所有向导步骤已经提示过，不需要再提示!"));
}

// All steps go in at once; a key the store refuses ("=" cannot be in a key of ours, Windows
// takes what comes before it) keeps none of the others out.
TYPED_TEST(History, OneRefusedKeyKeepsNoOtherStepOut) {
    ASSERT_TRUE(this->loadSteps({"S1", "a=b", "S2"}));
    this->f.guide().markShown(true, nullptr);
    const Names keys = this->keys();
    for (const char* id : {"S1", "S2"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), id), keys.end()) << id;
    }
}

TYPED_TEST(History, ComparesStepIdsIgnoringCase) {
    this->store.profiles().writeString(this->store.file(), "g", "STEP1", "1");
    ASSERT_TRUE(this->loadSteps({"Step1", "Step2"}));
    EXPECT_EQ(this->loaded(), (Names{"Step2"}));
}

// "丄" and "乤" are "\x81\x41" and "\x81\x61" in GBK: their second bytes look like "A" and "a",
// and still they are two steps.
TYPED_TEST(History, GbkStepIdsThatDifferInTheirSecondByteStayTwoSteps) {
    if (TypeParam::kSystemCodePage && !test::systemCodePageCanBe(platform::codepage::kGbk)) {
        GTEST_SKIP() << "Windows' own functions use the system's code page: the run in a Chinese "
                        "locale takes this case";
    }
    test::InternalCodePage gbk(platform::codepage::kGbk);
    ASSERT_EQ(msg("丄乤"), "\x81\x41\x81\x61");
    this->store.profiles().writeString(this->store.file(), "G", "\x81\x41", "1");
    ASSERT_TRUE(this->loadSteps({"丄", "乤", "Step"}));
    EXPECT_EQ(this->loaded(), (Names{"\x81\x61", "Step"}));
    this->f.guide().markShown(true, nullptr);
    EXPECT_EQ(this->keys(), (Names{"\x81\x41", "\x81\x61", "Step"}));
    // ASCII letters still fold.
    ASSERT_TRUE(this->loadSteps({"丄", "乤", "STEP"}));
    EXPECT_TRUE(this->loaded().empty());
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
    for (int i = 0; i < 2600; ++i) {
        entries.emplace_back("OldStep_" + std::to_string(10000 + i), "1");
    }
    entries.emplace_back("ZZLast", "1");
    ASSERT_TRUE(this->store.profiles().writeSection(this->store.file(), "G", entries));
    ASSERT_TRUE(this->store.profiles().writeString(this->store.file(), "Other", "Keep", "1"));

    ASSERT_TRUE(this->loadSteps({"zzlast", "OldStep_10001", "Fresh"}));
    EXPECT_EQ(this->loaded(), (Names{"Fresh"}));
    EXPECT_EQ(this->keys(), (Names{"OldStep_10001", "ZZLast"}));
    EXPECT_EQ(this->keys("Other"), (Names{"Keep"}));
}

// A key written over and over (in any case) counts once as a shown step, and its lines still
// count toward compaction, which writes it once.
TYPED_TEST(History, RepeatedLinesOfOneKeyAreOneStep) {
    platform::IProfileFiles::Entries entries;
    for (int i = 0; i < 2600; ++i) {
        entries.emplace_back(i % 2 == 0 ? "Seen" : "SEEN", "1");
    }
    ASSERT_TRUE(this->store.profiles().writeSection(this->store.file(), "G", entries));
    ASSERT_TRUE(this->loadSteps({"seen", "Fresh"}));
    EXPECT_EQ(this->loaded(), (Names{"Fresh"}));
    EXPECT_EQ(this->keys(), (Names{"Seen"}));
}

TYPED_TEST(History, LeavesAHistoryOf2000KeysAsItIs) {
    platform::IProfileFiles::Entries entries;
    for (int i = 0; i < 2000; ++i) {
        entries.emplace_back("K" + std::to_string(i), "1");
    }
    ASSERT_TRUE(this->store.profiles().writeSection(this->store.file(), "G", entries));
    ASSERT_TRUE(this->loadSteps({"K1", "New"}));
    EXPECT_EQ(this->keys().size(), 2000u);
}

// Steps loaded on their own after the guide are only some of its steps: a long history stays
// whole, and the next start leaves out every step it holds.
TYPED_TEST(History, AppendingStepsKeepsALongHistory) {
    Names ids;
    platform::IProfileFiles::Entries entries;
    for (int i = 0; i < 2100; ++i) {
        ids.push_back("S" + std::to_string(i));
        entries.emplace_back(ids.back(), "1");
    }
    ASSERT_TRUE(this->store.profiles().writeSection(this->store.file(), "G", entries));
    ASSERT_TRUE(this->loadSteps(ids));
    ASSERT_EQ(this->keys().size(), 2100u);
    std::int32_t count = 0;
    ASSERT_TRUE(
        this->f.guide().loadStepsXml(guideWithSteps("<Step ID=\"New\" FormID=\"F\"/>"), count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(this->keys().size(), 2100u);

    ids.push_back("New");
    ASSERT_TRUE(this->loadSteps(ids));
    EXPECT_EQ(this->loaded(), (Names{"New"}));
}

// Recording the whole guide adds its keys and leaves the section's other lines as they were.
TYPED_TEST(History, RecordingAllStepsLeavesTheOtherLinesOfTheSection) {
    this->store.plant("[G]\r\n; kept by hand\r\nOld=2\r\n\r\n[Other]\r\nX=1\r\n");
    ASSERT_TRUE(this->loadSteps({"S1", "S2"}));
    this->f.guide().markShown(true, nullptr);
    EXPECT_EQ(this->keys(), (Names{"Old", "S1", "S2"}));
    EXPECT_EQ(this->store.contents().value("G", "Old"), "2");
    EXPECT_EQ(this->store.contents().value("G", "S2"), "1");
    EXPECT_EQ(this->keys("Other"), (Names{"X"}));
    std::ifstream in(this->store.file(), std::ios::binary);
    if (in) {  // the native store's file; the simulated one keeps its text in memory
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find("; kept by hand"), std::string::npos) << text;
    }
}

// History files written by Windows' own functions (under Wine) and by our Linux store.
TYPED_TEST(History, ReadsHistoriesWrittenByEitherSystem) {
    for (const char* leaf : {"written_by_windows.His", "written_by_linux.His"}) {
        SCOPED_TRACE(leaf);
        this->store.plant(testData(std::string("platform/data/") + leaf));
        ASSERT_TRUE(this->loadSteps({"Welcome", "Browser", "NewOne", "OPENMAIL"}, "DesktopGuide"));
        EXPECT_EQ(this->loaded(), (Names{"NewOne"}));
    }
}

TEST(HistoryFile, IsTheProgramsHistoryWhenNoGuideNamedOne) {
    GuideFixture f;
    f.guide().markShown(true, nullptr);
    EXPECT_EQ(f.guide().historyFile(), "C:\\App\\Guide\\GuideHis.dat");
}

TEST(HistoryFile, RecordingAllStepsKeepsACommentOfTheSection) {
    GuideFixture f;
    f.sim.simProfiles().setFileText("C:\\App\\Guide\\G.His", "[G]\r\n;note\r\nOld=2\r\n");
    f.addGuide("G.xml", guideWithSteps("<Step ID=\"S1\" FormID=\"F\"/>"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    f.guide().markShown(true, nullptr);
    EXPECT_EQ(f.sim.simProfiles().fileText("C:\\App\\Guide\\G.His"),
              "[G]\r\n;note\r\nOld=2\r\nS1=1\r\n");
}

// Only IDs that read back as themselves can be keys; the guide trims IDs, so blanks at their
// ends never reach the history.
TEST(HistoryFile, CanHoldOnlyIdsThatReadBackAsThemselves) {
    for (const char* id : {"S1", "a]b", "x;y", "x[y", "Step 2"}) {
        EXPECT_TRUE(THistoryFile::canHold(id)) << id;
    }
    for (const char* id : {"", "a=b", ";x", "[x", "a\r\nb", "a\nb", "a\rb"}) {
        EXPECT_FALSE(THistoryFile::canHold(id)) << id;
    }
}

TEST(HistoryFile, AFailedWriteIsLogged) {
    GuideFixture f;
    f.addGuide("G.xml", guideWithSteps("<Step ID=\"a=b\" FormID=\"F\"/>"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    f.guide().markShown(true, nullptr);
    EXPECT_TRUE(f.logged(msg("无法写入向导历史文件：") + "C:\\App\\Guide\\G.His"));
}

// The program lives in a folder the user cannot write: what is shown goes to "Vorn Guide" in
// the user's local application data folder, the log says so, and both files are read.
TEST(HistoryFile, ThatCannotBeWrittenBesideTheGuideGoesToTheUsersFolderAndBothAreRead) {
    GuideFixture f;
    const std::string beside = "C:\\App\\Guide\\G.His";
    const std::string fallback = "C:\\Users\\User\\AppData\\Local\\Vorn Guide\\G.His";
    f.sim.simProfiles().setUnwritableFolder("C:\\App\\");
    f.sim.simProfiles().setFileText(beside, "[G]\r\nOld=1\r\n");
    f.addGuide("G.xml", guideWithSteps("<Step ID=\"Old\" FormID=\"F\"/>"
                                       "<Step ID=\"One\" FormID=\"F\"/>"
                                       "<Step ID=\"Two\" FormID=\"F\"/>"
                                       "<Step ID=\"Three\" FormID=\"F\"/>"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    ASSERT_EQ(stepIds(f.guide()), (Names{"One", "Two", "Three"}));

    f.guide().markShown(false, f.guide().steps()[0].get());
    EXPECT_EQ(f.sim.simProfiles().fileText(fallback), "[G]\r\nOne=1\r\n");
    EXPECT_EQ(f.sim.simProfiles().fileText(beside), "[G]\r\nOld=1\r\n");
    EXPECT_TRUE(f.sim.files().directoryExists("C:\\Users\\User\\AppData\\Local\\Vorn Guide"));
    EXPECT_TRUE(f.logged(msg("无法写入向导历史文件：") + beside + msg("，已改存到：") + fallback));

    // The steps of both files are shown no more; "finish" records the rest there too.
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    EXPECT_EQ(stepIds(f.guide()), (Names{"Two", "Three"}));
    f.guide().markShown(true, nullptr);
    EXPECT_EQ(f.sim.simProfiles().fileText(fallback), "[G]\r\nOne=1\r\nTwo=1\r\nThree=1\r\n");
    f.guide().parseConfig("", "Guide\\G.xml");
    EXPECT_TRUE(stepIds(f.guide()).empty());

    // Once the folder can be written again, the history goes beside the guide as before.
    f.sim.simProfiles().setUnwritableFolder("");
    f.addGuide("H.xml", guideWithSteps("<Step ID=\"One\" FormID=\"F\"/>", "H"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\H.xml"));
    f.guide().markShown(true, nullptr);
    EXPECT_EQ(f.sim.simProfiles().fileText("C:\\App\\Guide\\H.His"), "[H]\r\nOne=1\r\n");
    EXPECT_FALSE(
        f.sim.simProfiles().fileText("C:\\Users\\User\\AppData\\Local\\Vorn Guide\\H.His"));
}

TEST(HistoryFile, WithNoUsersFolderAFailedWriteIsLoggedAndNothingElseIsWritten) {
    GuideFixture f;
    f.sim.simFiles().setLocalAppDataFolder("");
    f.sim.simProfiles().setUnwritableFolder("C:\\App\\");
    f.addGuide("G.xml", guideWithSteps("<Step ID=\"One\" FormID=\"F\"/>"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    f.guide().markShown(true, nullptr);
    EXPECT_TRUE(f.logged(msg("无法写入向导历史文件：") + "C:\\App\\Guide\\G.His"));
    EXPECT_EQ(f.sim.files().localAppDataFolder(), "");
    EXPECT_EQ(f.sim.calls().count("files.createDirectory"), 0u);
}

// A history of many repeated lines is walked, never listed whole: the step is shown once, the
// compaction writes it once in its first spelling, and recording adds the new step after it.
TEST(HistoryFile, ReadsARepeatedHistoryWithoutListingItsNames) {
    GuideFixture f;
    std::string text = "[G]\r\n";
    for (int i = 0; i < 3000; ++i) {
        text += i % 2 == 0 ? "Seen=1\r\n" : "SEEN=1\r\n";
    }
    f.sim.simProfiles().setFileText("C:\\App\\Guide\\G.His", text);
    f.addGuide("G.xml", guideWithSteps("<Step ID=\"seen\" FormID=\"F\"/>"
                                       "<Step ID=\"Fresh\" FormID=\"F\"/>"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    EXPECT_EQ(stepIds(f.guide()), (Names{"Fresh"}));
    EXPECT_EQ(f.sim.simProfiles().fileText("C:\\App\\Guide\\G.His"), "[G]\r\nSeen=1\r\n");
    f.guide().markShown(true, nullptr);
    EXPECT_EQ(f.sim.simProfiles().fileText("C:\\App\\Guide\\G.His"),
              "[G]\r\nSeen=1\r\nFresh=1\r\n");
    EXPECT_GE(f.sim.calls().count("profiles.forEachKeyName"), 2u);
}

}  // namespace
}  // namespace guide::navigation::testing
