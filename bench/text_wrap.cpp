// Wrapping a message text to a message box's width against the text's length, with the native
// measure (Pango here) and the simulated one. BM_WrapWords/<bytes>: a text of words;
// BM_WrapUnbroken/<bytes>: one run without a break. Four times the text should take about four
// times as long, not sixteen: the "bytes_per_second" counter stays about level along the row.
// BM_WrapFirstLines/<bytes>: the first 20 lines only, as of a title, which cost the same
// whatever the length.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/codepage.h"
#include "platform/sim/text_metrics.h"
#include "platform/text_metrics.h"

namespace {

using namespace guide;

const platform::FontSpec kFont{"DejaVu Sans", 12};
constexpr std::int32_t kBoxWidth = 300;

std::string words(std::int64_t bytes) {
    std::string text;
    for (int i = 0; static_cast<std::int64_t>(text.size()) < bytes; ++i) {
        text += "guide" + std::to_string(i % 97) + (i % 50 == 49 ? "\r\n" : " ");
    }
    return text;
}

std::string unbroken(std::int64_t bytes) {
    return std::string(static_cast<std::size_t>(bytes), 'w');
}

template <typename Metrics>
void wrapAll(benchmark::State& state, Metrics& metrics, const std::string& text) {
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = metrics.wrap(kFont, kBoxWidth, text).size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.counters["lines"] = static_cast<double>(lines);
}

void wrapWords(benchmark::State& state) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    auto metrics = platform::createNativeTextMetrics();
    wrapAll(state, *metrics, words(state.range(0)));
}

void wrapUnbroken(benchmark::State& state) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    auto metrics = platform::createNativeTextMetrics();
    wrapAll(state, *metrics, unbroken(state.range(0)));
}

void wrapWordsSim(benchmark::State& state) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    platform::sim::SimTextMetrics metrics;
    wrapAll(state, metrics, words(state.range(0)));
}

void wrapFirstLines(benchmark::State& state) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    auto metrics = platform::createNativeTextMetrics();
    const std::string text = words(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(metrics->wrapFirst(kFont, kBoxWidth, text, 20));
    }
}

bool brief() {
    return std::getenv("GUIDE_BENCH_BRIEF") != nullptr;
}

void lengths(benchmark::internal::Benchmark* b) {
    for (std::int64_t bytes : {25'000, 100'000, 400'000, 1'000'000}) {
        if (!brief() || bytes <= 100'000) {
            b->Arg(bytes);
        }
    }
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(wrapWords)->Name("BM_WrapWords")->Apply(lengths);
BENCHMARK(wrapUnbroken)->Name("BM_WrapUnbroken")->Apply(lengths);
BENCHMARK(wrapWordsSim)->Name("BM_WrapWordsSim")->Apply(lengths);
BENCHMARK(wrapFirstLines)->Name("BM_WrapFirstLines")->Apply(lengths);

BENCHMARK_MAIN();
