// One redraw of the overlay at full-screen sizes against a plain copy of one frame of the same
// size: a step with a target, the pointer, the message box with ten lines of text and three
// buttons, at 100 % display scaling and at 200 %. A redraw costs a small multiple of the copy the
// window manager needs anyway. Hovers go through the overlay's input as the mouse gives them: one
// that changes a button's state redraws once, one that changes nothing does not redraw at all (the
// "redraws" counter says how often).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "navigation/overlay/input.h"
#include "navigation/overlay/scenes.h"
#include "platform/sim/backend.h"

namespace {

namespace nav = guide::navigation;
using nav::testing::TSceneFixture;

// A full-screen step, laid out by its first redraw.
void setUp(TSceneFixture& scene, std::int32_t width, std::int32_t height) {
    nav::testing::setUpFullScreenStep(scene, width, height);
    scene.redraw();
}

// A cursor that stays where it is put.
class TStillCursor final : public guide::platform::IMouse {
  public:
    guide::platform::Point cursorPos() const override { return At; }
    void setCursorPos(guide::platform::Point screen) override { At = screen; }
    void leftClick() override {}

  private:
    guide::platform::Point At;
};

// The overlay's input over the scene's buttons, wired as the navigation object wires it: each
// redraw it asks for is the scene's, and is counted.
class TSceneInput final : public nav::IOverlayInputOwner {
  public:
    explicit TSceneInput(TSceneFixture& scene) : Scene(scene) {
        for (const auto& button : scene.Buttons) {
            Buttons.add(button);
        }
    }
    // The centre of the button, on the screen (the frame's origin added).
    guide::platform::Point centreOf(const nav::TButtonState& button) const {
        return {Scene.FrameRect.x + button.Left + button.Width / 2,
                Scene.FrameRect.y + button.Top + button.Height / 2};
    }
    void hover(guide::platform::Point screen) {
        Cursor.setCursorPos(screen);
        Input.mouseMove({screen.x - Scene.FrameRect.x, screen.y - Scene.FrameRect.y});
    }

    guide::platform::Box frameRect() const override { return Scene.FrameRect; }
    bool isScrollable() const override { return false; }
    void scrollLines(std::int32_t) override {}
    void dragThumb(std::int32_t) override {}
    void redrawOverlay() override {
        ++Redraws;
        benchmark::DoNotOptimize(Scene.redraw());
    }
    void pressOutsideButtons() override {}
    void next() override {}
    void previous() override {}
    void finishGuide(bool) override {}
    void closeGuide() override {}
    void openWeb() override {}
    void hostAction(nav::TButtonState&) override {}

    std::int64_t Redraws = 0;

  private:
    TSceneFixture& Scene;
    guide::platform::sim::SimPlatform Sim;
    TStillCursor Cursor;
    nav::TButtons Buttons{Sim.files(), Sim.system(), "C:\\App\\", [] { return false; }};
    nav::TOverlayInput Input{Buttons, *this, Cursor, Sim.timers()};
};

const nav::TButtonState& buttonOf(const TSceneFixture& scene, const std::string& action) {
    for (const auto& button : scene.Buttons) {
        if (button->Action == action) {
            return *button;
        }
    }
    throw std::logic_error("no button " + action);
}

// A benchmark whose redraws are not what it promises fails the run.
bool gRedrawsAsPromised = true;

void checkRedraws(benchmark::State& state, const TSceneInput& input, std::int64_t expected) {
    state.counters["redraws"] =
        benchmark::Counter(double(input.Redraws), benchmark::Counter::kAvgIterations);
    if (input.Redraws != expected) {
        gRedrawsAsPromised = false;
        state.SkipWithError("the hover redrew another number of times than its state changed");
    }
}

void BM_Redraw(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TSceneFixture scene;
    setUp(scene, width, height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.redraw());
    }
}

// The same step on a screen at 200 % display scaling, as 4K screens mostly run: the guide's sizes
// and fonts at twice their pixels.
void BM_RedrawAt200Percent(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TSceneFixture scene;
    scene.Scale = nav::TDisplayScale{192};
    setUp(scene, width, height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.redraw());
    }
}

// The mouse moves onto a button and off it again: every move changes its state and redraws.
void BM_HoverRedraw(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TSceneFixture scene;
    setUp(scene, width, height);
    TSceneInput input(scene);
    const guide::platform::Point on = input.centreOf(buttonOf(scene, "ACNext"));
    const guide::platform::Point off{scene.FrameRect.x + 1, scene.FrameRect.y + 1};
    bool onButton = false;
    for (auto _ : state) {
        onButton = !onButton;
        input.hover(onButton ? on : off);
    }
    checkRedraws(state, input, state.iterations());
}

// The mouse moves within a button it is already over: no state changes, so nothing redraws and
// the move costs the hit test alone.
void BM_HoverStill(benchmark::State& state, std::int32_t width, std::int32_t height) {
    TSceneFixture scene;
    setUp(scene, width, height);
    TSceneInput input(scene);
    const guide::platform::Point centre = input.centreOf(buttonOf(scene, "ACNext"));
    input.hover(centre);  // onto the button: the one redraw of a change
    input.Redraws = 0;
    std::int32_t step = 0;
    for (auto _ : state) {
        step = 1 - step;
        input.hover({centre.x + step, centre.y});
    }
    checkRedraws(state, input, 0);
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
    auto add = [](const char* kind, Run run, const Size& size,
                  benchmark::TimeUnit unit = benchmark::kMillisecond) {
        benchmark::RegisterBenchmark((std::string(kind) + "/" + size.name).c_str(), run, size.width,
                                     size.height)
            ->Unit(unit);
    };
    add("BM_Redraw", BM_Redraw, full);
    add("BM_Redraw", BM_Redraw, large);
    add("BM_RedrawAt200Percent", BM_RedrawAt200Percent, large);
    add("BM_HoverRedraw", BM_HoverRedraw, full);
    add("BM_HoverStill", BM_HoverStill, full, benchmark::kMicrosecond);
    add("BM_FrameCopy", BM_FrameCopy, full);
    add("BM_FrameCopy", BM_FrameCopy, large);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return gRedrawsAsPromised ? 0 : 1;
}
