// The nine-patch analysis and render of the default pictures at overlay sizes, against a plain
// copy of a bitmap of the same size in the same run: the render should cost a small multiple
// of the copy its result needs anyway.
#include <benchmark/benchmark.h>

#include <string>

#include "image/gdipimage.h"
#include "platform/os/posix/services.h"

namespace {

using guide::image::TGdipImage;
namespace gfx = guide::image::gfx;

std::string picture(const char* name) {
    return std::string(GUIDE_SOURCE_DIR) + "/assets/Guide/Image/" + name;
}

void analyseAndRender(benchmark::State& state, const char* name) {
    const auto files = guide::platform::posix::createFiles();
    TGdipImage image(nullptr, files.get());
    if (!image.LoadFromFile(picture(name))) {
        state.SkipWithError("picture missing");
        return;
    }
    image.SetWidth(std::int32_t(state.range(0)));
    image.SetHeight(std::int32_t(state.range(1)));
    for (auto _ : state) {
        image.ResetAnalysis(false, false);
        benchmark::DoNotOptimize(image.Image());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void plainCopy(benchmark::State& state) {
    auto bitmap = gfx::Bitmap::create(std::int32_t(state.range(0)), std::int32_t(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bitmap->clone());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void messageBox(benchmark::State& state) {
    analyseAndRender(state, "MessageBox.png");
}
void mask(benchmark::State& state) {
    analyseAndRender(state, "maskBackground.png");
}

}  // namespace

BENCHMARK(messageBox)->Args({640, 360})->Unit(benchmark::kMicrosecond);
BENCHMARK(plainCopy)->Args({640, 360})->Unit(benchmark::kMicrosecond);
BENCHMARK(mask)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK(plainCopy)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
