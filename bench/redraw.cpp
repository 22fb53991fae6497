// One redraw of the overlay at full-screen sizes against a plain copy of one frame of the same
// size: a step with a target, the pointer, the message box with ten lines of text and three
// buttons. A redraw costs a small multiple of the copy the window manager needs anyway.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "navigation/overlay/scenes.h"

namespace {

namespace nav = guide::navigation;
using nav::testing::TSceneFixture;

const char* kTenLines =
    "Deleted files wait here until you empty the bin.\r\n"
    "Open it to bring a file back to where it was.\r\n"
    "Select files and press Delete to remove them.\r\n"
    "Files from a USB drive skip the bin.\r\n"
    "So do files deleted from a network folder.\r\n"
    "Keep a copy of what matters elsewhere.\r\n"
    "Emptying the bin frees the space on the disk.\r\n"
    "The bin keeps a share of the disk at most.\r\n"
    "The oldest files go first when it is full.\r\n"
    "Press Next to see the next icon.";

// A full-screen step: the frame is the work area above a 40-pixel task bar.
void setUp(TSceneFixture& scene, std::int32_t width, std::int32_t height) {
    scene.CanvasWidth = width;
    scene.CanvasHeight = height;
    scene.FrameRect = {0, 0, scene.CanvasWidth, scene.CanvasHeight - 40};
    scene.TargetRect = {scene.CanvasWidth / 5, scene.CanvasHeight / 6, 64, 64};
    scene.Content = kTenLines;
    scene.Face.MessageParams.Height = 300;
    scene.StepIndex = 1;
    scene.addButton("ACPreView", "Back", nav::VABottom, nav::HARight, -112, -14);
    scene.addButton("ACNext", "Next", nav::VABottom, nav::HARight, -18, -14);
    scene.addButton("ACClose", "Skip", nav::VABottom, nav::HALeft, 18, -14);
    scene.redraw();
}

void BM_Redraw(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TSceneFixture scene;
    setUp(scene, width, height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.redraw());
    }
}

// The mouse moves onto a button and off it again: every redraw shows another state.
void BM_HoverRedraw(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TSceneFixture scene;
    setUp(scene, width, height);
    nav::TButtonState& next = *scene.Buttons.back();
    for (auto _ : state) {
        next.State = next.State ? 0 : 1;
        benchmark::DoNotOptimize(scene.redraw());
    }
}

void BM_FrameCopy(benchmark::State& state, std::int32_t width, std::int32_t height) {
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    std::vector<std::uint32_t> from(pixels, 0x6E111827u), to(pixels);
    for (auto _ : state) {
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    struct Size {
        const char* name;
        std::int32_t width, height;
    };
    const Size full{"1920x1080", 1920, 1080}, large{"3840x2160", 3840, 2160};
    using Run = void (*)(benchmark::State&, std::int32_t, std::int32_t);
    auto add = [](const char* kind, Run run, const Size& size) {
        benchmark::RegisterBenchmark((std::string(kind) + "/" + size.name).c_str(), run, size.width,
                                     size.height)
            ->Unit(benchmark::kMillisecond);
    };
    add("BM_Redraw", BM_Redraw, full);
    add("BM_Redraw", BM_Redraw, large);
    add("BM_HoverRedraw", BM_HoverRedraw, full);
    add("BM_FrameCopy", BM_FrameCopy, full);
    add("BM_FrameCopy", BM_FrameCopy, large);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
