// The same cases against the real profile files of the system and against the simulated ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/profile.h"
#include "platform/sim/profile.h"
#include "support/internal_code_page.h"
#include "support/native_services.h"
#include "support/profile_contents.h"
#include "support/scratch_folder.h"

namespace guide::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Real files in a fresh folder, named in Windows form as the engine names them.
class NativeStore {
  public:
    // Windows' own functions compare names in the system's code page, not in ours.
    static constexpr bool kSystemCodePage = true;
    NativeStore() : dir_(folder_.path()) { fs::create_directories(dir_ / "Guide"); }
    IProfileFiles& files() { return native_.profiles(); }
    std::string name(const std::string& leaf) const {
        std::string path = dir_.string() + "\\Guide\\" + leaf;
        return path;
    }
    void plant(const std::string& leaf, const std::string& text) {
        std::ofstream(dir_ / "Guide" / leaf, std::ios::binary) << text;
    }
    std::string text(const std::string& leaf) const {
        std::ifstream in(dir_ / "Guide" / leaf, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& leaf) const { return fs::exists(dir_ / "Guide" / leaf); }
    test::ProfileContents contents(const std::string& file) const {
        return test::ProfileContents(file);
    }

  private:
    test::ScratchFolder folder_;
    fs::path dir_;
    test::NativeServices native_;
};

class SimStore {
  public:
    static constexpr bool kSystemCodePage = false;
    IProfileFiles& files() { return files_; }
    std::string name(const std::string& leaf) const { return "C:\\App\\Guide\\" + leaf; }
    void plant(const std::string& leaf, const std::string& text) {
        files_.setFileText(name(leaf), text);
    }
    std::string text(const std::string& leaf) const {
        return files_.fileText(name(leaf)).value_or("");
    }
    bool exists(const std::string& leaf) const { return files_.fileText(name(leaf)).has_value(); }
    ini::IniDocument contents(const std::string& file) const { return files_.document(file); }

  private:
    sim::SimProfileFiles files_;
};

template <typename Store>
class ProfileFiles : public ::testing::Test {
  protected:
    Store store;
    IProfileFiles& files() { return store.files(); }
    std::string his() const { return store.name("DesktopIco.His"); }
    // What the file holds, as the system reads it back.
    std::string value(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& defaultValue = "") const {
        return store.contents(file).value(section, key).value_or(defaultValue);
    }
    Names keyNames(const std::string& file, const std::string& section) const {
        return store.contents(file).keyNames(section);
    }
    Names sectionNames(const std::string& file) const {
        return store.contents(file).sectionNames();
    }
};

using Stores = ::testing::Types<NativeStore, SimStore>;
TYPED_TEST_SUITE(ProfileFiles, Stores);

TYPED_TEST(ProfileFiles, MissingFileReadsAsEmpty) {
    EXPECT_EQ(this->value(this->his(), "Guide", "Step1", "none"), "none");
    EXPECT_TRUE(this->keyNames(this->his(), "Guide").empty());
    EXPECT_TRUE(this->sectionNames(this->his()).empty());
    int visited = 0;
    this->files().forEachKeyName(this->his(), "Guide", [&visited](std::string_view) { ++visited; });
    EXPECT_EQ(visited, 0);
    EXPECT_FALSE(this->store.exists("DesktopIco.His"));
}

TYPED_TEST(ProfileFiles, WritingCreatesFileAndSectionAndIgnoresCase) {
    IProfileFiles& f = this->files();
    ASSERT_TRUE(f.writeString(this->his(), "DesktopGuide", "Step1", "1"));
    ASSERT_TRUE(f.writeString(this->his(), "DESKTOPGUIDE", "Step2", "1"));
    ASSERT_TRUE(f.writeString(this->his(), "desktopguide", "STEP1", "2"));
    EXPECT_EQ(this->value(this->his(), "DesktopGuide", "step1", ""), "2");
    EXPECT_EQ(this->keyNames(this->his(), "DESKTOPguide"), (Names{"Step1", "Step2"}));
    EXPECT_EQ(this->sectionNames(this->his()), (Names{"DesktopGuide"}));
    EXPECT_EQ(this->store.text("DesktopIco.His"), "[DesktopGuide]\r\nStep1=2\r\nStep2=1\r\n");
}

TYPED_TEST(ProfileFiles, KeepsOrderAndOtherSections) {
    IProfileFiles& f = this->files();
    for (const char* key : {"c", "a", "b"}) {
        ASSERT_TRUE(f.writeString(this->his(), "One", key, "1"));
    }
    ASSERT_TRUE(f.writeString(this->his(), "Two", "x", "1"));
    ASSERT_TRUE(f.writeString(this->his(), "One", "d", "1"));
    EXPECT_EQ(this->keyNames(this->his(), "One"), (Names{"c", "a", "b", "d"}));
    EXPECT_EQ(this->keyNames(this->his(), "Two"), (Names{"x"}));
    EXPECT_EQ(this->sectionNames(this->his()), (Names{"One", "Two"}));
}

TYPED_TEST(ProfileFiles, ReplacesASectionLeavingTheOthers) {
    IProfileFiles& f = this->files();
    for (const char* key : {"a", "b", "c"}) {
        ASSERT_TRUE(f.writeString(this->his(), "One", key, "1"));
    }
    ASSERT_TRUE(f.writeString(this->his(), "Two", "x", "1"));
    ASSERT_TRUE(f.writeSection(this->his(), "ONE", {{"c", "1"}, {"a", "1"}}));
    EXPECT_EQ(this->keyNames(this->his(), "One"), (Names{"c", "a"}));
    EXPECT_EQ(this->value(this->his(), "Two", "x", ""), "1");
    EXPECT_EQ(this->sectionNames(this->his()), (Names{"One", "Two"}));
}

// Many keys at once: new ones after the section's last line, known ones changed where they stand
// in their first spelling, comments and other keys as they were; a refused key keeps none of the
// others out.
TYPED_TEST(ProfileFiles, WritesManyKeysLeavingTheOtherLinesOfTheSection) {
    IProfileFiles& f = this->files();
    this->store.plant("DesktopIco.His",
                      "[One]\r\n; by hand\r\nOld=2\r\nKeep=x\r\n\r\n[Two]\r\nOld=3\r\n");
    EXPECT_FALSE(f.writeStrings(this->his(), "one",
                                {{"New", "1"}, {"OLD", "1"}, {"a=b", "1"}, {"Last", "1"}}));
    EXPECT_EQ(this->keyNames(this->his(), "One"), (Names{"Old", "Keep", "New", "Last"}));
    EXPECT_EQ(this->value(this->his(), "One", "Old", ""), "1");
    EXPECT_EQ(this->value(this->his(), "One", "Keep", ""), "x");
    EXPECT_EQ(this->value(this->his(), "Two", "Old", ""), "3");
    EXPECT_NE(this->store.text("DesktopIco.His").find("; by hand"), std::string::npos);
    EXPECT_TRUE(f.writeStrings(this->his(), "Three", {{"x", "1"}, {"y", "2"}}));
    EXPECT_EQ(this->keyNames(this->his(), "Three"), (Names{"x", "y"}));
}

// A history of many steps has more names than one 16384-byte buffer holds; all are listed.
TYPED_TEST(ProfileFiles, ListsEveryKeyOfALargeSection) {
    IProfileFiles& f = this->files();
    IProfileFiles::Entries entries;
    for (int i = 0; i < 3000; ++i) {
        entries.emplace_back("GuideStep_" + std::to_string(i), "1");
    }
    ASSERT_TRUE(f.writeSection(this->his(), "Big", entries));
    const Names names = this->keyNames(this->his(), "Big");
    ASSERT_EQ(names.size(), 3000u);
    EXPECT_EQ(names.front(), "GuideStep_0");
    EXPECT_EQ(names.back(), "GuideStep_2999");
    EXPECT_EQ(this->value(this->his(), "Big", "guidestep_2999", ""), "1");
}

TYPED_TEST(ProfileFiles, ReadsAHandWrittenFile) {
    this->store.plant("DesktopIco.His",
                      "; shown steps\r\n[Guide]\r\n  Step1 = 1 \r\nQuoted=\"a b\"\r\n\r\n"
                      "[Other]\nStep1=x\n");
    IProfileFiles& f = this->files();
    EXPECT_EQ(this->value(this->his(), "guide", "STEP1", ""), "1");
    EXPECT_EQ(this->value(this->his(), "Guide", "Quoted", ""), "a b");
    EXPECT_EQ(this->value(this->his(), "Other", "Step1", ""), "x");
    EXPECT_EQ(this->keyNames(this->his(), "Guide"), (Names{"Step1", "Quoted"}));
    ASSERT_TRUE(f.writeString(this->his(), "Guide", "Step2", "1"));
    EXPECT_EQ(this->keyNames(this->his(), "Guide"), (Names{"Step1", "Quoted", "Step2"}));
    EXPECT_EQ(this->value(this->his(), "Other", "Step1", ""), "x");
}

// A history written again and again holds the same key on many lines: every line is visited, in
// file order, in its own spelling, and other sections, comments and blank lines are not.
TYPED_TEST(ProfileFiles, VisitsEveryKeyLineOfASectionInFileOrder) {
    std::string text = "[Other]\r\nx=1\r\n[Guide]\r\n; note\r\n";
    for (int i = 0; i < 2000; ++i) {
        text += (i % 2 == 0 ? "Step=1\r\n" : "STEP=1\r\n");
    }
    text += "\r\nLast=1\r\n[Next]\r\ny=1\r\n";
    this->store.plant("DesktopIco.His", text);
    IProfileFiles& f = this->files();
    Names visited;
    f.forEachKeyName(this->his(), "guide",
                     [&visited](std::string_view name) { visited.emplace_back(name); });
    ASSERT_EQ(visited.size(), 2001u);
    EXPECT_EQ(visited[0], "Step");
    EXPECT_EQ(visited[1], "STEP");
    EXPECT_EQ(visited[1998], "Step");
    EXPECT_EQ(visited.back(), "Last");
    EXPECT_EQ(visited, this->keyNames(this->his(), "Guide"));

    int none = 0;
    f.forEachKeyName(this->his(), "Missing", [&none](std::string_view) { ++none; });
    f.forEachKeyName(this->store.name("Absent.His"), "Guide",
                     [&none](std::string_view) { ++none; });
    EXPECT_EQ(none, 0);
}

TYPED_TEST(ProfileFiles, RefusesNamesThatWouldCorruptTheFile) {
    IProfileFiles& f = this->files();
    ASSERT_TRUE(f.writeString(this->his(), "Guide", "Step1", "1"));
    const std::string before = this->store.text("DesktopIco.His");
    EXPECT_FALSE(f.writeString(this->his(), "Guide", "a\r\nb", "1"));
    EXPECT_FALSE(f.writeString(this->his(), "Guide", "a=b", "1"));
    EXPECT_FALSE(f.writeString(this->his(), "Gu]ide", "a", "1"));
    EXPECT_FALSE(f.writeString(this->his(), "Guide", "a", "1\n[x]"));
    EXPECT_FALSE(f.writeSection(this->his(), "Guide", {{"ok", "1"}, {";bad", "1"}}));
    EXPECT_EQ(this->store.text("DesktopIco.His"), before);
}

// Files written once by Windows' own functions under Wine and once by our Linux store; every
// build reads both the same way.
const char* const kWrittenBy[] = {"written_by_windows.His", "written_by_linux.His"};

std::string fixture(const char* leaf) {
    std::ifstream in(std::string(GUIDE_TEST_DATA) + "/platform/data/" + leaf, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What both fixtures were written with; GUIDE_WRITE_PROFILE_FIXTURE=FILE writes it again.
void writeReferenceHistory(IProfileFiles& f, const std::string& file) {
    ASSERT_TRUE(f.writeString(file, "DesktopGuide", "Welcome", "1"));
    ASSERT_TRUE(f.writeString(file, "DesktopGuide", "OpenMail", "1"));
    ASSERT_TRUE(f.writeString(file, "OtherGuide", "First", "1"));
    ASSERT_TRUE(f.writeString(file, "desktopguide", "Browser", "1"));
    ASSERT_TRUE(f.writeString(file, "DesktopGuide", "welcome", "1"));
}

TYPED_TEST(ProfileFiles, ReadsFilesWrittenByEitherSystem) {
    for (const char* leaf : kWrittenBy) {
        SCOPED_TRACE(leaf);
        const std::string text = fixture(leaf);
        ASSERT_FALSE(text.empty());
        this->store.plant(leaf, text);
        const std::string file = this->store.name(leaf);
        EXPECT_EQ(this->sectionNames(file), (Names{"DesktopGuide", "OtherGuide"}));
        EXPECT_EQ(this->keyNames(file, "DESKTOPGUIDE"), (Names{"Welcome", "OpenMail", "Browser"}));
        EXPECT_EQ(this->value(file, "otherguide", "FIRST", ""), "1");
    }
}

TYPED_TEST(ProfileFiles, WritesWhatTheFixturesHold) {
    writeReferenceHistory(this->files(), this->his());
    const std::string written = this->store.text("DesktopIco.His");
    for (const char* leaf : kWrittenBy) {
        const std::string text = fixture(leaf);
        // Wine puts a blank line before a section it adds; the entries are the same.
        auto withoutBlankLines = [](std::string s) {
            std::string::size_type at;
            while ((at = s.find("\r\n\r\n")) != std::string::npos) {
                s.erase(at, 2);
            }
            return s.starts_with("\r\n") ? s.substr(2) : s;
        };
        EXPECT_EQ(withoutBlankLines(written), withoutBlankLines(text)) << leaf;
    }
    if (const char* target = std::getenv("GUIDE_WRITE_PROFILE_FIXTURE")) {
        std::ofstream(target, std::ios::binary) << written;
    }
}

// "\x81\x41" and "\x81\x61" are two GBK characters (U+4E04, U+4E64) whose second bytes look like
// "A" and "a": they are two names, while ASCII letters still fold.
TYPED_TEST(ProfileFiles, GbkNamesThatDifferInTheirSecondByteStayTwo) {
    if (TypeParam::kSystemCodePage && !test::systemCodePageCanBe(codepage::kGbk)) {
        GTEST_SKIP() << "Windows' own functions use the system's code page: the run in a Chinese "
                        "locale takes this case";
    }
    test::InternalCodePage gbk(codepage::kGbk);
    IProfileFiles& f = this->files();
    const std::string his = this->his();
    ASSERT_TRUE(f.writeString(his, "G", "\x81\x41", "1"));
    ASSERT_TRUE(f.writeString(his, "G", "\x81\x61", "2"));
    ASSERT_TRUE(f.writeString(his, "G", "Step", "3"));
    ASSERT_TRUE(f.writeString(his, "g", "STEP", "4"));
    EXPECT_EQ(this->keyNames(his, "G"), (Names{"\x81\x41", "\x81\x61", "Step"}));
    EXPECT_EQ(this->value(his, "G", "\x81\x41", ""), "1");
    EXPECT_EQ(this->value(his, "G", "\x81\x61", ""), "2");
    EXPECT_EQ(this->value(his, "G", "step", ""), "4");

    ASSERT_TRUE(f.writeString(his, "\x81\x41", "k", "5"));
    ASSERT_TRUE(f.writeString(his, "\x81\x61", "k", "6"));
    EXPECT_EQ(this->sectionNames(his), (Names{"G", "\x81\x41", "\x81\x61"}));
    ASSERT_TRUE(f.writeSection(his, "\x81\x61", {{"k", "7"}}));
    EXPECT_EQ(this->value(his, "\x81\x41", "K", ""), "5");
    EXPECT_EQ(this->value(his, "\x81\x61", "K", ""), "7");
    EXPECT_EQ(this->sectionNames(his), (Names{"G", "\x81\x41", "\x81\x61"}));
}

TEST(NativeProfileFiles, FailedWriteKeepsTheHistory) {
    NativeStore store;
    IProfileFiles& f = store.files();
    const std::string his = store.name("DesktopIco.His");
    ASSERT_TRUE(f.writeString(his, "Guide", "Step1", "1"));
    // A folder that does not exist cannot take the file; nothing is half-written anywhere.
    EXPECT_FALSE(f.writeString(store.name("missing\\DesktopIco.His"), "Guide", "Step1", "1"));
    EXPECT_EQ(store.contents(his).keyNames("Guide"), (Names{"Step1"}));
}

TEST(SimProfileFiles, FailedWriteChangesNothing) {
    sim::SimProfileFiles f;
    ASSERT_TRUE(f.writeString("C:\\a.His", "Guide", "Step1", "1"));
    f.setWritesFail(true);
    EXPECT_FALSE(f.writeString("C:\\a.His", "Guide", "Step2", "1"));
    EXPECT_FALSE(f.writeSection("C:\\a.His", "Guide", {}));
    EXPECT_EQ(f.document("c:\\A.his").keyNames("Guide"), (Names{"Step1"}));
}

}  // namespace
}  // namespace guide::platform
