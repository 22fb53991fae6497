// overlay-redraw-timing: the redraw of the benchmark scene on this platform's 2D layer, timed by
// our own clock where Google Benchmark is not built (the Windows builds, run under Wine), beside
// a frame copy made with the same layer. Prints milliseconds per run and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "navigation/overlay/scenes.h"

namespace {

namespace nav = guide::navigation;
namespace gfx = guide::image::gfx;
using Clock = std::chrono::steady_clock;

// The median of several rounds, each the mean of its runs, in milliseconds.
double millisecondsPerRun(const std::function<void()>& run, int runs) {
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i) {
            run();
        }
        rounds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                         runs);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int main() {
    const bool brief = std::getenv("GUIDE_BENCH_BRIEF") != nullptr;
    const int runs = brief ? 2 : 40;
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        nav::testing::TSceneFixture scene;
        nav::testing::setUpFullScreenStep(scene, width, height);
        if (!scene.redraw()) {
            std::fprintf(stderr, "overlay-redraw-timing: no canvas\n");
            return 1;
        }
        nav::TButtonState& next = *scene.Buttons.back();
        const double redraw = millisecondsPerRun([&] { scene.redraw(); }, runs);
        const double hover = millisecondsPerRun(
            [&] {
                next.State = next.State ? 0 : 1;
                scene.redraw();
            },
            runs);
        auto frame = gfx::Bitmap::create(width, height);
        const double copy = millisecondsPerRun([&] { frame->clone(); }, runs);
        std::printf(
            "Redraw/%dx%d %.3f ms  HoverRedraw %.3f ms  FrameCopy %.3f ms  "
            "redraw/copy %.2f  hover/copy %.2f\n",
            width, height, redraw, hover, copy, redraw / copy, hover / copy);
    }
    return 0;
}
