/*
 * Runs the guide checker in-process on guides from the source tree and on guides written to a
 * scratch folder, and judges it by its exit code and its report. Each test passes its arguments
 * through check(), which collects both output streams into a TRun. The exit code is 0 as long as a
 * step is left to show, even when others are left out, and 1 when the guide does not load, has
 * nothing to show or is not named at all.
 */
#include "guide_check.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace guide::check {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text, which the callers notice by what they fail to
// find in it.
std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(GUIDE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct TRun {
    int exitCode = 0;
    std::string out;
    std::string err;
};

TRun check(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    TRun run;
    run.exitCode = runGuideCheck(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// A folder of its own for the guides a test writes.
class Scratch {
  public:
    // Written in binary so that line ends reach the file as given. The stream is a temporary that
    // closes at the end of its statement, so the file is complete before its name is handed out.
    std::string write(const std::string& leaf, const std::string& text) const {
        std::ofstream(folder_.path() / leaf, std::ios::binary) << text;
        return (folder_.path() / leaf).string();
    }

  private:
    test::ScratchFolder folder_;
};

TEST(GuideCheck, AcceptsTheDefaultGuideWithoutAProblem) {
    const TRun run = check({std::string(GUIDE_SOURCE_DIR) + "/assets/Guide/DesktopIco.xml"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The line end in the searched text makes the value match as a whole: a longer ID beginning
    // with DesktopIco would not pass.
    EXPECT_NE(run.out.find("guide ID: DesktopIco\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("problems: 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("last error: (none)\n"), std::string::npos) << run.out;
}

TEST(GuideCheck, AcceptsTheExampleOfTheManual) {
    const std::string manual = readSource("docs/guide-format.md");
    const std::size_t begin = manual.find("<!-- example: begin -->\n```xml\n");
    const std::size_t end = manual.find("```\n<!-- example: end -->");
    // Both markers must be found before the arithmetic below, which would be meaningless with
    // npos.
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Skips the marker and the opening fence; end already points at the closing fence, so the
    // piece between them is the XML alone.
    const std::size_t start = begin + std::string("<!-- example: begin -->\n```xml\n").size();
    Scratch scratch;
    const TRun run = check({scratch.write("Example.xml", manual.substr(start, end - start))});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("steps to show: 2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("guide ID: ExampleGuide\n"), std::string::npos) << run.out;
}

TEST(GuideCheck, ReportsWhatIsLeftOutAndWhy) {
    Scratch scratch;
    // Of the five children only New is left to show: Seen is in the history, Found carries
    // ShowFlag 2, the fourth has no ID and Note is not a Step. That one step is enough for exit
    // code 0.
    const std::string guide = scratch.write(
        "G.xml",
        "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
        "<Step ID=\"Seen\" FormID=\"F\"/><Step ID=\"New\" FormID=\"F\" LightArea=\"1,2,3,4\"/>"
        "<Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\"/><Step FormID=\"F\"/><Note/>"
        "</GuideSteps></Guide>");
    // Named unlike the guide, so that a G.His found afterwards could only come from the check
    // itself. The key is in lower case and must still match Seen.
    const std::string history = scratch.write("Other.His", "[G]\r\nseen=1\r\n");
    const std::string before = history;
    const TRun run = check({guide, "--history", history});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("step New  form F  target light area 1,2,3,4"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("step Seen: shown before (in the history)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("step Found: ShowFlag 2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ignored: <Step> without ID"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ignored: <Note> is no Step"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(fs::path(guide).replace_extension(".His")));  // nothing written
}

TEST(GuideCheck, FailsWhenNothingCanBeShown) {
    Scratch scratch;
    const std::string noForms = scratch.write("A.xml", "<Guide ID=\"G\"></Guide>");
    TRun run = check({noForms});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("result: the guide does not load"), std::string::npos) << run.out;

    const std::string guide =
        scratch.write("B.xml",
                      "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                      "<Step ID=\"S\" FormID=\"F\"/></GuideSteps></Guide>");
    // Lies beside B.xml under the same base name, so it is read without --history, and it marks
    // the guide's only step as shown.
    const std::string history = scratch.write("B.His", "[G]\r\nS=1\r\n");
    run = check({guide});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("has no step to show"), std::string::npos) << run.out;

    // XML that breaks off must end in an exit code too, not in an exception that leaves
    // runGuideCheck.
    run = check({scratch.write("C.xml", "<Guide ID=\"G\"><Forms>")});
    EXPECT_EQ(run.exitCode, 1);

    // With no arguments the usage goes to the error stream, not into the report.
    run = check({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("usage: guide-check"), std::string::npos);
}

}  // namespace
}  // namespace guide::check
