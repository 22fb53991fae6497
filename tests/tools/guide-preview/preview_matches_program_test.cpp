// The preview walks a guide itself; here the navigation object walks the same guide on a
// simulated desktop with the same icons and controls, and each of its layered pictures must be
// the preview's, pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "navigation/f_FunctionNavigation.h"
#include "platform/sim/backend.h"
#include "step_stage.h"

namespace guide::preview {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGuide =
    "<Guide ID=\"Same\"><Forms>"
    "<Form ID=\"First\"><MessageBox Width=\"300\" Height=\"170\"/>"
    "<HighLight ExtendRect=\"-4,-4,4,4\" Visible=\"1\"/><Buttons>"
    "<Button Action=\"ACClose\" Caption=\"Skip\" Container=\"RCMsgBox\" VerAlign=\"VABottom\" "
    "HorAlign=\"HALeft\" x=\"14\" y=\"-12\"/>"
    "<Button Action=\"ACNext\" Caption=\"Next\" Container=\"RCMsgBox\" VerAlign=\"VABottom\" "
    "HorAlign=\"HARight\" x=\"-14\" y=\"-12\"/></Buttons></Form>"
    "<Form ID=\"Later\" Inherited=\"First\"><Buttons>"
    "<Button Action=\"ACPreView\" Caption=\"Back\" Container=\"RCMsgBox\" VerAlign=\"VABottom\" "
    "HorAlign=\"HARight\" x=\"-100\" y=\"-12\"/>"
    "<Button Action=\"ACNext\" Caption=\"Next\" Container=\"RCMsgBox\" VerAlign=\"VABottom\" "
    "HorAlign=\"HARight\" x=\"-14\" y=\"-12\"/></Buttons></Form>"
    "</Forms><GuideSteps>"
    "<Step ID=\"Icon\" FormID=\"First\" DesktopIcoNav=\"Files\">"
    "<Content Title=\"Files\">Your files live here.</Content></Step>"
    "<Step ID=\"Button\" FormID=\"Later\" FindPath=\"Form1,Panel1,Button1\" FunCaption=\"Here\">"
    "<Content Title=\"The button\">Press it to go on.</Content></Step>"
    "<Step ID=\"Area\" FormID=\"Later\" LightArea=\"200,150,300,80\" VerAlign=\"VATop\" "
    "HorAlign=\"HALeft\"><Content Title=\"An area\">One line.\\nTwo lines.\\nThree lines.\\n"
    "Four lines.\\nFive lines.\\nSix lines.\\nSeven lines.\\nEight lines.</Content></Step>"
    "<Step ID=\"Plain\" FormID=\"First\"><Content Title=\"The end\"/></Step>"
    "</GuideSteps></Guide>";

// The default pictures of the sources and the guide, where the program keeps them.
void addGuideFiles(platform::sim::SimFiles& files) {
    const fs::path images = fs::path(GUIDE_SOURCE_DIR) / "assets" / "Guide" / "Image";
    for (const auto& entry : fs::directory_iterator(images)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.addFile(
            "C:\\App\\Guide\\Image\\" + entry.path().filename().string(),
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    files.addFile("C:\\App\\Guide\\Same.xml", kGuide);
}

const std::vector<platform::sim::SimListItem> kIcons = {{"Files", platform::Rect{10, 10, 86, 96}}};
// Button1 stands at 300, 200 on the screen, 120 × 40.
constexpr platform::Box kButton{300, 200, 120, 40};

// The navigation object's walk: start, then next after each step.
class ProgramWalk {
  public:
    ProgramWalk() {
        addGuideFiles(sim.simFiles());
        platform::sim::makeDesktopWithIcons(sim.simShell(), kIcons);
        auto& form = sim.simScreen().addForm("Form1", "TForm1", 0, 0, 1920, 1040);
        form.setVisible(true);
        auto& panel = form.addControl("Panel1", "TPanel", 250, 150, 400, 300);
        panel.addControl("Button1", "TButton", kButton.x - 250, kButton.y - 150, kButton.width,
                         kButton.height);
        // Made once its pictures are there, as the program finds them beside itself.
        nav = std::make_unique<navigation::TFunNavigation>(sim);
    }
    const platform::sim::SimLayeredPicture* picture() {
        return sim.simLayeredWindows().picture(nav->window().handle());
    }

    platform::sim::SimPlatform sim;
    std::unique_ptr<navigation::TFunNavigation> nav;
};

// Where the two pictures differ first, or nothing.
std::string firstDifference(const platform::sim::SimLayeredPicture& shown,
                            const image::gfx::Bitmap& previewed) {
    if (shown.width != previewed.width() || shown.height != previewed.height()) {
        return "sizes differ";
    }
    const auto pixels = previewed.lockPixels();
    std::size_t differing = 0;
    std::string first;
    for (std::int32_t y = 0; y < shown.height; ++y) {
        for (std::int32_t x = 0; x < shown.width; ++x) {
            const std::uint32_t a = shown.pixels[std::size_t(y) * std::size_t(shown.width) + x];
            if (a != pixels->at(x, y) && differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d: shown %08X, previewed %08X", x, y, a,
                              pixels->at(x, y));
                first = text;
            }
        }
    }
    return differing == 0 ? "" : std::to_string(differing) + " pixels differ, first " + first;
}

TEST(PreviewMatchesProgram, EveryStepLooksAsTheNavigationObjectShowsIt) {
    ProgramWalk program;
    ASSERT_TRUE(program.nav->parseConfig("", "Guide\\Same.xml")) << program.nav->getLastError();

    platform::sim::SimPlatform desktop;
    addGuideFiles(desktop.simFiles());
    platform::sim::makeDesktopWithIcons(desktop.simShell(), kIcons);
    navigation::TReporter reporter;
    navigation::TGuide guide(desktop.files(), desktop.profiles(), desktop.fontFamilies(),
                             "C:\\App\\", reporter);
    TStepStage stage(
        TStageServices{desktop.files(), desktop.system(), desktop.textMetrics(), desktop}, guide,
        reporter, TScreenSize{1920, 1080}, TStepStage::TControls{{}, {}, kButton});
    ASSERT_TRUE(guide.parseConfig("", "Guide\\Same.xml")) << reporter.lastError();
    ASSERT_EQ(guide.steps().size(), 4u);

    program.nav->start();
    for (std::int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(guide.steps()[std::size_t(i)]->ID);
        if (i > 0) {
            program.nav->next();
        }
        ASSERT_EQ(program.nav->state().CurrentStep->ID, guide.steps()[std::size_t(i)]->ID);
        ASSERT_TRUE(stage.show(i, i == 0));
        EXPECT_EQ(stage.targetRect(), program.nav->state().TargetRect);
        const auto* shown = program.picture();
        ASSERT_TRUE(shown);
        ASSERT_TRUE(stage.canvas());
        EXPECT_EQ(firstDifference(*shown, *stage.canvas()), "");
    }
}

}  // namespace
}  // namespace guide::preview
