#include "guide_check.h"

#include "check_platform.h"
#include "navigation/guide/guide_file_names.h"
#include "support/manual_example.h"
#include "support/scratch_folder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace guide::check {
namespace {

namespace fs = std::filesystem;

std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(GUIDE_SOURCE_DIR) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using TRun = test::TToolRun;

TRun check(const std::vector<std::string>& args) {
    return test::runTool(runGuideCheck, args);
}

// A folder of its own for the files a test writes.
using Scratch = test::ScratchFolder;

TEST(GuideCheck, AcceptsTheDefaultGuideWithoutAProblem) {
    const TRun run = check({std::string(GUIDE_SOURCE_DIR) + "/assets/Guide/DesktopIco.xml"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("guide ID: DesktopIco\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("problems: 0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("last error: (none)\n"), std::string::npos) << run.out;
}

TEST(GuideCheck, AcceptsTheExampleOfTheManual) {
    const std::string example = test::manualExample();
    ASSERT_FALSE(example.empty());
    Scratch scratch;
    const TRun run = check({scratch.write("Example.xml", example)});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("steps to show: 2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("guide ID: ExampleGuide\n"), std::string::npos) << run.out;
}

TEST(GuideCheck, ReportsWhatIsLeftOutAndWhy) {
    Scratch scratch;
    const std::string guide = scratch.write(
        "G.xml",
        "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
        "<Step ID=\"Seen\" FormID=\"F\"/><Step ID=\"New\" FormID=\"F\" LightArea=\"1,2,3,4\"/>"
        "<Step ID=\"Found\" FormID=\"F\" ShowFlag=\"2\"/><Step FormID=\"F\"/><Note/>"
        "</GuideSteps></Guide>");
    const std::string history = scratch.write("Other.His", "[G]\r\nseen=1\r\n");
    const std::string before = history;
    const TRun run = check({guide, "--history", history});
    // The element without ID and the one that is no step are problems too, as authors mean
    // steps there.
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("problem: a <Step> without ID: the program ignores it"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("problem: <Note> in <GuideSteps> is no step; the program ignores it"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("problems: 2\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("step New  form F  target light area 1,2,3,4"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("step Seen: shown before (in the history)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("step Found: ShowFlag 2"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ignored: <Step> without ID"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ignored: <Note> is no Step"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(fs::path(guide).replace_extension(".His")));  // nothing written
}

TEST(GuideCheck, ReportsAStepIdTheHistoryCannotKeep) {
    Scratch scratch;
    const std::string guide =
        scratch.write("G.xml",
                      "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                      "<Step ID=\"a=b\" FormID=\"F\"/><Step ID=\";x\" FormID=\"F\" ShowFlag=\"1\"/>"
                      "</GuideSteps></Guide>");
    const TRun run = check({guide});
    EXPECT_NE(run.out.find("problem: the history cannot keep the ID of step a=b"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("of step ;x"), std::string::npos) << run.out;  // shown every time
    EXPECT_NE(run.out.find("problems: 1\n"), std::string::npos) << run.out;
}

TEST(GuideCheck, CountsStepsInWordsThatReadRight) {
    struct TCase {
        std::string steps;
        std::string progress;
        std::string result;
    };
    const std::vector<TCase> cases = {
        {"<Step ID=\"A\" FormID=\"F\"/>", "a run shows 1 step\n", "has 1 step to show\n"},
        {"<Step ID=\"A\" FormID=\"F\"/><Step ID=\"B\" FormID=\"F\"/>", "a run shows 2 steps\n",
         "has 2 steps to show\n"},
    };
    for (const TCase& c : cases) {
        Scratch scratch;
        const TRun run = check({scratch.write("G.xml",
                                              "<Guide ID=\"G\"><Forms><Form ID=\"F\"/>"
                                              "</Forms><GuideSteps>" +
                                                  c.steps + "</GuideSteps></Guide>")});
        EXPECT_NE(run.out.find("progress: " + c.progress), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("result: the guide loads and " + c.result), std::string::npos)
            << run.out;
    }
}

TEST(GuideCheck, WarnsAboutATextFarLongerThanItsBox) {
    std::string text;
    while (text.size() < 100000) {
        text += "many words ";
    }
    Scratch scratch;
    const std::string guide = scratch.write(
        "G.xml",
        "<Guide ID=\"G\"><Forms><Form ID=\"F\"><MessageBox Width=\"400\" Height=\"210\"/></Form>"
        "</Forms><GuideSteps><Step ID=\"Long\" FormID=\"F\"><Content>" +
            text + "</Content></Step><Step ID=\"Short\" FormID=\"F\"><Content>" +
            text.substr(0, 500) + "</Content></Step></GuideSteps></Guide>");
    const TRun run = check({guide});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const std::size_t warning = run.out.find("warning: its text of ");
    ASSERT_NE(warning, std::string::npos) << run.out;
    EXPECT_LT(run.out.find("step Long"), warning);
    EXPECT_EQ(run.out.find("warning", warning + 1), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("problems: 0\n"), std::string::npos) << run.out;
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
    const std::string history = scratch.write("B.His", "[G]\r\nS=1\r\n");
    run = check({guide});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("has no step to show"), std::string::npos) << run.out;

    run = check({scratch.write("C.xml", "<Guide ID=\"G\"><Forms>")});
    EXPECT_EQ(run.exitCode, 1);

    run = check({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("usage: guide-check"), std::string::npos);
}

// The one guide of that file name below tests/ or assets/ of the sources.
fs::path findGuide(const std::string& leaf) {
    std::vector<fs::path> found;
    for (const char* top : {"tests", "assets"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(GUIDE_SOURCE_DIR) / top)) {
            if (entry.is_regular_file() && entry.path().filename() == leaf) {
                found.push_back(entry.path());
            }
        }
    }
    return found.size() == 1 ? found.front() : fs::path();
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// The fixtures were taken from guide-check run beside the tests (the default guide's pictures
// below its folder); the folders of the program and of the guide stand as "<program>/" and
// "<guide>/". The font lines name this system's fonts. GUIDE_REWRITE_FIXTURES=1 writes them
// anew, for a change of the output that is meant (read the difference before committing it).
TEST(GuideCheck, PrintsWhatItPrintedForEveryGuideOfTheSources) {
#ifdef _WIN32
    GTEST_SKIP() << "the fixtures name the fonts of the Linux systems the tests run on";
#endif
    const struct {
        const char* leaf;
        int exitCode;
    } guides[] = {
        {"DesktopIco.xml", 0},        {"faces_gbk.xml", 2},      {"faces_utf8.xml", 2},
        {"guide_gb18030.xml", 1},     {"guide_gb2312.xml", 1},   {"guide_gbk.xml", 1},
        {"guide_gbk_nodecl.xml", 1},  {"guide_utf8.xml", 1},     {"guide_utf8_bom.xml", 1},
        {"guide_utf8_nodecl.xml", 1}, {"malformed.xml", 1},      {"small.xml", 1},
        {"small_compact.xml", 1},     {"small_indented.xml", 1},
    };
    TCheckServices services("");
    const std::string program = navigation::folderOf(services.system().executablePath());
    for (const auto& guide : guides) {
        SCOPED_TRACE(guide.leaf);
        const fs::path file = findGuide(guide.leaf);
        ASSERT_FALSE(file.empty()) << "no single guide of this name in the sources";
        const TRun run = check({file.string()});
        std::string out = run.out;
        replaceAll(out, TCheckServices::systemName(program), "<program>/");
        replaceAll(out,
                   TCheckServices::systemName(
                       navigation::folderOf(TCheckServices::engineName(file.string()))),
                   "<guide>/");
        const std::string fixture =
            "tests/tools/guide-check/data/" + std::string(guide.leaf) + ".out";
        if (std::getenv("GUIDE_REWRITE_FIXTURES") != nullptr) {
            std::ofstream(std::string(GUIDE_SOURCE_DIR) + "/" + fixture, std::ios::binary) << out;
        }
        EXPECT_EQ(out, readSource(fixture));
        EXPECT_EQ(run.exitCode, guide.exitCode);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace guide::check
