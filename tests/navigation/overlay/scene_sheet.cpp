// overlay-scenes OUT.png: the composed test scenes over a coloured desktop, half size, two to a
// row, so that one look shows what a user would see in each case.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>
#include "command_line.h"

#include "navigation/overlay/scenes.h"
#include "platform/text_metrics.h"

namespace {

namespace gfx = guide::image::gfx;
namespace nav = guide::navigation;
using nav::testing::TSceneFixture;

// A desktop: a blue-green gradient with a column of icon tiles on the left.
std::unique_ptr<gfx::Bitmap> desktop(std::int32_t width, std::int32_t height) {
    auto bitmap = gfx::Bitmap::create(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t r = 30 + 40 * x / width, g = 110 + 60 * y / height,
                                b = 190 - 50 * y / height;
            const bool tile = x % 96 >= 26 && x % 96 < 74 && y % 92 >= 20 && y % 92 < 68;
            const std::uint32_t colour = tile ? 0xFFF3C64D - (x % 96 < 36 ? 0x202000 : 0)
                                              : 0xFF000000 | r << 16 | g << 8 | b;
            bitmap->setPixel(x, y, colour);
        }
    }
    return bitmap;
}

struct Scene {
    const char* name;
    std::function<void(TSceneFixture&)> set;
};

const char* kLongText =
    "Deleted files wait in the Recycle Bin until you empty it. Open it to bring a file back to "
    "where it was, or select files and press Delete to remove them for good. Files deleted "
    "from a USB drive or a network folder skip the bin and are gone at once, so keep a copy of "
    "what matters. Emptying the bin frees the space the files took on the disk.";

}  // namespace

constexpr const char* kUsage =
    "usage: overlay-scenes OUT.png\n"
    "  composes the overlay's test scenes on the sim platform and writes them as one contact\n"
    "  sheet to OUT.png\n"
    "  --help  this text\n";

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (guide::tools::asksForHelp(args)) {
        return guide::tools::printHelp(std::cout, kUsage);
    }
    if (const auto wrong = guide::tools::rejectUnlessPlain(args, 1, std::cerr, "overlay-scenes",
                                                           "one picture file, please", kUsage)) {
        return *wrong;
    }
    const std::vector<Scene> scenes = {
        {"target upper left",
         [](TSceneFixture& s) {
             s.TargetRect = {102, 102, 48, 48};
         }},
        {"target lower right, mirrored",
         [](TSceneFixture& s) {
             s.TargetRect = {582, 470, 48, 48};
         }},
        {"no target", [](TSceneFixture& s) { s.TargetRect = {}; }},
        {"veil: highlight alpha 128",
         [](TSceneFixture& s) { s.Face.HighLightParams.AlphaBlend = 128; }},
        {"highlight not visible", [](TSceneFixture& s) { s.Face.HighLightParams.Visible = false; }},
        {"long text with scroll bar",
         [](TSceneFixture& s) {
             s.Content = kLongText;
             s.TargetRect = {582, 102, 48, 48};
         }},
        {"target at the top-left edge",
         [](TSceneFixture& s) {
             s.TargetRect = {6, 10, 48, 48};
             s.Step.FunCaption = "Bin";
         }},
        {"buttons, one under the mouse",
         [](TSceneFixture& s) {
             s.StepIndex = 1;
             s.addButton("ACPreView", "Back", nav::VABottom, nav::HARight, -112, -14);
             s.addButton("ACNext", "Next", nav::VABottom, nav::HARight, -18, -14).State = 1;
             s.addButton("ACClose", "Skip", nav::VABottom, nav::HALeft, 18, -14);
         }},
    };
    // The platform's own measurement, so that lines wrap where the drawn glyphs end.
    auto metrics = guide::platform::createNativeTextMetrics();
    TSceneFixture probe(metrics.get());
    const std::int32_t cellWidth = probe.CanvasWidth / 2, cellHeight = probe.CanvasHeight / 2;
    const std::int32_t pad = 12, columns = 2, rows = std::int32_t(scenes.size() + 1) / 2;
    auto sheet =
        gfx::Bitmap::create(pad + columns * (cellWidth + pad), pad + rows * (cellHeight + pad));
    auto sheetSurface = gfx::Surface::onBitmap(*sheet);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        TSceneFixture scene(metrics.get());
        scene.TargetRect = {102, 102, 48, 48};
        scene.addButton("ACNext", "Next", nav::VABottom, nav::HARight, -18, -14);
        scenes[i].set(scene);
        const gfx::Bitmap* canvas = scene.redraw();
        auto view = desktop(scene.CanvasWidth, scene.CanvasHeight);
        if (canvas) {
            gfx::Surface::onBitmap(*view)->drawImageAt(*canvas, 0, 0);
        }
        const std::int32_t x = pad + std::int32_t(i % columns) * (cellWidth + pad);
        const std::int32_t y = pad + std::int32_t(i / columns) * (cellHeight + pad);
        sheetSurface->drawImage(*view, {x, y, cellWidth, cellHeight},
                                {0, 0, view->width(), view->height()});
        sheetSurface->fillText(scenes[i].name, "Liberation Sans", 13, float(x + 6), float(y + 4),
                               0xFFFFFFFF);
    }
    const auto png = sheet->encode(gfx::RawFormat::Png);
    std::ofstream out(argv[1], std::ios::binary);
    if (!png || !(out << *png)) {
        std::fprintf(stderr, "overlay-scenes: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
