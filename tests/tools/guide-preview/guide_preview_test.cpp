#include "guide_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "image/gfx.h"
#include "navigation/guide/control_tree.h"
#include "support/manual_example.h"
#include "support/scratch_folder.h"
#include "support/tool_run.h"

namespace guide::preview {
namespace {

namespace fs = std::filesystem;
namespace gfx = image::gfx;

using TRun = test::TToolRun;

TRun preview(const std::vector<std::string>& args) {
    return test::runTool(runGuidePreview, args);
}

// A folder of its own for the files a test writes.
using Scratch = test::ScratchFolder;

// A background of one colour, so that every pixel the overlay leaves alone has exactly it.
constexpr std::uint32_t kBackground = 0xFFC8B4A0;

std::string plainBackground(const Scratch& scratch, std::int32_t width, std::int32_t height) {
    const std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), kBackground);
    const auto bitmap = gfx::Bitmap::fromPixels(width, height, pixels.data());
    const std::optional<std::string> png = bitmap->encode(gfx::RawFormat::Png);
    return scratch.write("background.png", png.value_or(""));
}

std::unique_ptr<gfx::Bitmap> readPicture(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return gfx::Bitmap::decodeMemory(bytes.data(), bytes.size()).bitmap;
}

// Darker than the background in every channel: under the dimming mask.
bool dimmed(std::uint32_t pixel) {
    for (int shift : {0, 8, 16}) {
        if ((pixel >> shift & 0xFF) >= (kBackground >> shift & 0xFF)) {
            return false;
        }
    }
    return true;
}

// The default face, a step per kind of target, and one without a target.
constexpr const char* kGuide =
    "<Guide ID=\"Preview\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
    "<Step ID=\"Control\" FormID=\"F\" FindPath=\"Form1, Panel1, Button1\">"
    "<Content Title=\"The button\">Press it.</Content></Step>"
    "<Step ID=\"Icon\" FormID=\"F\" DesktopIcoNav=\"My Files\"><Content Title=\"Files\"/></Step>"
    "<Step ID=\"Area\" FormID=\"F\" LightArea=\"100,120,50,30\" VerAlign=\"VATop\" "
    "HorAlign=\"HALeft\"/>"
    "<Step ID=\"Nothing\" FormID=\"F\"><Content Title=\"The end\"/></Step>"
    "</GuideSteps></Guide>";

TEST(GuidePreview, WritesOnePictureOfEachStepWithTheHoleOverItsTarget) {
    Scratch scratch;
    const std::string guide = scratch.write("Preview.xml", kGuide);
    const std::string background = plainBackground(scratch, 800, 600);
    const std::string out = scratch.pathOf("pictures");
    const TRun run = preview({guide, "--out", out, "--background", background, "--target",
                              "300,200,120,40", "--icon", "My Files=40,60,70,80"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.err, "");

    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(out)) {
        written.push_back(entry.path().filename().string());
    }
    std::sort(written.begin(), written.end());
    const std::vector<std::string> expected = {"01-Control.png", "02-Icon.png", "03-Area.png",
                                               "04-Nothing.png"};
    ASSERT_EQ(written, expected);

    // Where each target's middle is (the control is found one pixel right of and below its
    // origin, as on Windows), and a place of the guided area far from it and from the box.
    const struct {
        const char* file;
        std::int32_t holeX, holeY;  // none when negative
        std::int32_t dimX, dimY;
    } steps[] = {
        {"01-Control.png", 361, 221, 20, 540},
        {"02-Icon.png", 75, 100, 780, 540},
        {"03-Area.png", 125, 135, 780, 20},
        {"04-Nothing.png", -1, -1, 20, 20},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.file);
        const auto picture = readPicture(fs::path(out) / step.file);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 800);
        EXPECT_EQ(picture->height(), 600);
        if (step.holeX >= 0) {
            EXPECT_EQ(picture->pixel(step.holeX, step.holeY), kBackground);
        }
        EXPECT_TRUE(dimmed(*picture->pixel(step.dimX, step.dimY)))
            << std::hex << *picture->pixel(step.dimX, step.dimY);
        // The taskbar below the work area is not guided: never dimmed.
        EXPECT_EQ(picture->pixel(400, 590), kBackground);
    }
    EXPECT_NE(run.out.find("01-Control.png  target 301,201,120,40"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("02-Icon.png  target 40,60,70,80"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("04-Nothing.png  target none"), std::string::npos) << run.out;
    // Beside a guide outside a "Guide" folder, the default pictures are this program's.
    EXPECT_NE(run.out.find("program folder (default pictures): "), std::string::npos) << run.out;
}

// Numbers near the ends of 32 bits in a guide file: the layout is computed wider and kept within
// 32 bits (the sanitizer build checks that nothing overflows), and every step is still drawn.
TEST(GuidePreview, DrawsStepsWhoseNumbersReachTheEndsOf32Bits) {
    constexpr const char* kMax = "2147483647";
    constexpr const char* kMin = "-2147483648";
    const std::string four = std::string(kMax) + "," + kMin + "," + kMax + "," + kMin;
    const std::string guide =
        std::string("<Guide ID=\"Big\"><Forms><Form ID=\"F\"><Pointer ExtendRect=\"") + four +
        "\" Margins=\"" + four + "\"/><MessageBox Width=\"" + kMax + "\" Height=\"" + kMax +
        "\" Margins=\"" + four + "\"><Title ExtendRect=\"" + four + "\"/><Message ExtendRect=\"" +
        four + "\"/><ScrollBar ExtendRect=\"" + four + "\" Margins=\"" + four +
        "\"/></MessageBox><HighLight ExtendRect=\"" + four + "\" Margins=\"" + four +
        "\"/><Buttons><B Action=\"ACNext\" Caption=\"Next\" x=\"" + kMax + "\" y=\"" + kMin +
        "\" Width=\"" + kMax + "\" Height=\"" + kMax +
        "\" HorAlign=\"HARight\" VerAlign=\"VABottom\"/>"
        "<B Action=\"ACClose\" Container=\"RCMsgArea\" x=\"" +
        kMin + "\" y=\"" + kMax +
        "\" HorAlign=\"HAMid\" VerAlign=\"VAMid\"/></Buttons></Form></Forms><GuideSteps>"
        "<Step ID=\"Area\" FormID=\"F\" LightArea=\"" +
        four +
        "\" VerAlign=\"VABottom\" "
        "HorAlign=\"HARight\"><Content Title=\"Far\">Text</Content></Step>"
        "<Step ID=\"Low\" FormID=\"F\" LightArea=\"" +
        kMin + "," + kMin + "," + kMax + "," + kMax +
        "\"><Content Title=\"Low\">Text</Content></Step>"
        "<Step ID=\"Control\" FormID=\"F\" FindPath=\"Form1, Panel1, Button1\"/>"
        "</GuideSteps></Guide>";
    Scratch scratch;
    const std::string file = scratch.write("Big.xml", guide);
    const std::string out = scratch.pathOf("pictures");
    // A control as far out as the simulated desktop's rectangles reach.
    const TRun run = preview(
        {file, "--out", out, "--size", "640x480", "--target", "2147480000,2147480000,3000,3000"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* picture : {"01-Area.png", "02-Low.png", "03-Control.png"}) {
        EXPECT_TRUE(fs::exists(fs::path(out) / picture)) << picture << "\n" << run.out;
    }
}

TEST(GuidePreview, SaysHowItIsUsed) {
    const TRun run = preview({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: guide-preview GUIDE.xml --out DIR"), std::string::npos);
    EXPECT_NE(run.out.find("--icon CAPTION=X,Y,W,H"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

TEST(GuidePreview, ShowsAStepWhoseControlIsNotPlacedWithoutATargetAndSaysWhy) {
    Scratch scratch;
    const std::string guide = scratch.write("Preview.xml", kGuide);
    const TRun run = preview({guide, "--out", scratch.pathOf("pictures"), "--size", "640x480"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("01-Control.png  target none"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  note: "), std::string::npos) << run.out;
    // The icon the guide names stands in the first place of the column.
    EXPECT_NE(run.out.find("02-Icon.png  target 10,10,76,86"), std::string::npos) << run.out;
    const auto picture = readPicture(fs::path(scratch.pathOf("pictures")) / "02-Icon.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 480);
}

TEST(GuidePreview, FailsWithAMessageOnBadInput) {
    Scratch scratch;
    const std::string guide = scratch.write("Preview.xml", kGuide);
    const std::string notXml = scratch.write("Broken.xml", "<Guide ID=\"G\"><Forms>");
    const std::string noForms = scratch.write("NoForms.xml", "<Guide ID=\"G\"/>");
    // Its one step must be found while loading, and nothing stands where it points.
    const std::string nothingLeft = scratch.write(
        "Hidden.xml",
        "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
        "<Step ID=\"S\" FormID=\"F\" ShowFlag=\"2\" FindPath=\"Form1,Button1\"/></GuideSteps>"
        "</Guide>");
    const std::string notAPicture = scratch.write("not-a-picture.png", "plain text");
    const std::string aFile = scratch.write("a-file", "");
    const std::string out = scratch.pathOf("pictures");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "which guide?"},
        {{guide, "--out", out, "--size", "wide"}, "--size wants WxH"},
        {{scratch.pathOf("Missing.xml"), "--out", out}, "does not load"},
        {{notXml, "--out", out}, "does not load"},
        {{noForms, "--out", out}, "does not load"},
        {{nothingLeft, "--out", out}, "has no step to show"},
        {{guide, "--out", out, "--background", scratch.pathOf("missing.png")}, "cannot be read"},
        {{guide, "--out", out, "--background", notAPicture}, "is no picture"},
        {{guide, "--out", out, "--background", fs::path(guide).parent_path().string()},
         "cannot be read"},
        {{guide, "--out", (fs::path(aFile) / "below").string()}, "cannot be made"},
        {{guide, "--out", aFile}, "cannot be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const TRun run = preview(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("guide-preview: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(out));
}

TEST(GuidePreview, PreviewsTheDefaultGuideOfTheProgram) {
    Scratch scratch;
    const TRun run = preview({std::string(GUIDE_SOURCE_DIR) + "/assets/Guide/DesktopIco.xml",
                              "--out", scratch.pathOf("pictures"), "--size", "1280x720"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(scratch.pathOf("pictures"))) {
        const auto picture = readPicture(entry.path());
        ASSERT_TRUE(picture) << entry.path();
        EXPECT_EQ(picture->width(), 1280);
        ++pictures;
    }
    EXPECT_GT(pictures, 0u);
    // The default guide's pictures are all found: no step reports a missing one.
    EXPECT_EQ(run.out.find("note:"), std::string::npos) << run.out;
}

// At 200 % the message box, its text and its buttons take four times the pixels they take at 100 %.
TEST(GuidePreview, ShowsTheGuideAtTheDisplayScaleAsked) {
    const auto whitePixels = [](const std::string& dpi) {
        Scratch scratch;
        const TRun run =
            preview({std::string(GUIDE_SOURCE_DIR) + "/assets/Guide/DesktopIco.xml", "--out",
                     scratch.pathOf("pictures"), "--size", "1280x720", "--dpi", dpi});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("on 1280 x 720 at " + dpi + " DPI"), std::string::npos) << run.out;
        std::int64_t count = 0;
        for (const auto& entry : fs::directory_iterator(scratch.pathOf("pictures"))) {
            const auto picture = readPicture(entry.path());
            for (std::int32_t y = 0; picture && y < picture->height(); ++y) {
                for (std::int32_t x = 0; x < picture->width(); ++x) {
                    count += (picture->pixel(x, y).value_or(0) & 0xFFFFFF) == 0xFFFFFF;
                }
            }
            break;
        }
        return count;
    };
    const std::int64_t at100 = whitePixels("96");
    const std::int64_t at200 = whitePixels("192");
    EXPECT_GT(at100, 1000);
    EXPECT_GT(at200, 3 * at100);
    EXPECT_LT(at200, 5 * at100);
}

// The manual's example in a folder of its own (only Guide/Example.xml) is shown whole: its
// pictures are the default ones beside the tool, as guide-check takes them.
TEST(GuidePreview, TheManualsExampleInAFolderOfItsOwnShowsTheWholeOverlay) {
    const std::string example = test::manualExample();
    ASSERT_FALSE(example.empty());
    Scratch scratch;
    fs::create_directories(scratch.path() / "Guide");
    const std::string guide = scratch.write("Guide/Example.xml", example);
    const std::string background = plainBackground(scratch, 800, 600);
    const TRun run = preview({guide, "--out", scratch.pathOf("pictures"), "--background",
                              background, "--sheet", scratch.pathOf("sheet.png")});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("note:"), std::string::npos) << run.out;
    // The second step lights its area in the middle of the guided area; around it the screen is
    // dimmed, and the message box with its text and button stands somewhere on it.
    const auto picture = readPicture(fs::path(scratch.pathOf("pictures")) / "02-Done.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(400, 280), kBackground);
    EXPECT_TRUE(dimmed(*picture->pixel(20, 20)));
    int light = 0;
    for (std::int32_t y = 0; y < picture->height(); ++y) {
        for (std::int32_t x = 0; x < picture->width(); ++x) {
            const std::uint32_t p = *picture->pixel(x, y);
            light += (p & 0xFF) > 0xF0 && (p >> 8 & 0xFF) > 0xF0 && (p >> 16 & 0xFF) > 0xF0;
        }
    }
    EXPECT_GT(light, 100 * 50) << "no light message box";
    const auto sheet = readPicture(scratch.pathOf("sheet.png"));
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->width(), 2 * 800 / 4);
    EXPECT_NE(run.out.find("contact sheet: "), std::string::npos) << run.out;
}

TEST(GuidePreview, NotesEveryPictureItCannotFind) {
    Scratch scratch;
    const std::string guide = scratch.write(
        "Notes.xml",
        "<Guide ID=\"N\"><Forms><Form ID=\"F\"><MessageBox Image=\"h4boxx.png\"/></Form></Forms>"
        "<GuideSteps><Step ID=\"S\" FormID=\"F\"><Pointer Image=\"nowhere.png\"/></Step>"
        "</GuideSteps></Guide>");
    const TRun run = preview({guide, "--out", scratch.pathOf("pictures"), "--size", "640x480"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("note: the picture of <MessageBox> of form F, \"h4boxx.png\", is not "
                           "found"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("MessageBox.png instead"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("note: the picture of <Pointer> of step S, \"nowhere.png\""),
              std::string::npos)
        << run.out;
}

// Each FindPath's control stands where --control puts it, or where the host's saved windows
// have it; the others at --target.
TEST(GuidePreview, PlacesControlsByPathAndFromTheSavedWindows) {
    Scratch scratch;
    const std::string guide =
        scratch.write("Controls.xml",
                      "<Guide ID=\"C\"><Forms><Form ID=\"F\"/></Forms><GuideSteps>"
                      "<Step ID=\"Placed\" FormID=\"F\" FindPath=\"Form1,Button1\"/>"
                      "<Step ID=\"Other\" FormID=\"F\" FindPath=\"Form1,Edit1\"/>"
                      "<Step ID=\"Saved\" FormID=\"F\" FindPath=\"Form2,Panel1,List1\"/>"
                      "</GuideSteps></Guide>");
    navigation::TControlNode form2{"Form2", "TForm2", 50, 40, 600, 400, {}};
    navigation::TControlNode panel{"Panel1", "TPanel", 60, 50, 500, 300, {}};
    panel.Children.push_back({"List1", "TListBox", 100, 90, 200, 150, {}});
    form2.Children.push_back(panel);
    const std::string saved = scratch.write("Host.xml", navigation::writeControlTree({form2}));
    const TRun run =
        preview({guide, "--out", scratch.pathOf("pictures"), "--size", "800x600", "--control",
                 "Form1,Button1=300,200,80,30", "--target", "20,30,40,50", "--controls", saved});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The control is found one pixel right of and below its origin, as on Windows.
    EXPECT_NE(run.out.find("01-Placed.png  target 301,201,80,30"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("02-Other.png  target 21,31,40,50"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("03-Saved.png  target 101,91,200,150"), std::string::npos) << run.out;

    const TRun wrong = preview({guide, "--out", scratch.pathOf("pictures"), "--control", "=1,2"});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("--control wants PATH=X,Y,W,H"), std::string::npos) << wrong.err;
    const TRun unreadable = preview(
        {guide, "--out", scratch.pathOf("pictures"), "--controls", scratch.pathOf("none.xml")});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_NE(unreadable.err.find("cannot be read"), std::string::npos) << unreadable.err;
}

TEST(GuidePreview, AMalformedGuideIsNamedWithItsLineAndColumn) {
    Scratch scratch;
    const std::string guide = scratch.write("Bad.xml", "<Guide ID=\"G\">\n  <Forms x=1/>");
    const TRun run = preview({guide, "--out", scratch.pathOf("pictures")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Bad.xml:2:12: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Line constant expected"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace guide::preview
