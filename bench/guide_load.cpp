// Long guides. BM_InheritedChain/<forms>: loading a guide whose forms inherit one from the other
// in a chain, each naming the one before it; 40000 forms should take about four times as long
// as 10000, not sixteen. BM_RecordAllSteps/<steps>: recording every step of a guide in its
// history, as the "finished" button does. BM_ReadRepeatedHistory/<lines>: reading a history whose
// few steps were written again and again, one key per line; the time grows with the lines, and
// the "kept" counter shows that only the distinct steps stay.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "navigation/guide/guide.h"
#include "navigation/guide/history_file.h"
#include "platform/codepage.h"
#include "platform/sim/backend.h"
#include "platform/sim/profile.h"

namespace {

using namespace guide;

std::string chainOf(int forms) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Guide ID=\"chain\"><Forms>";
    xml += "<Form ID=\"f0\"/>";
    for (int i = 1; i < forms; ++i) {
        xml += "<Form ID=\"f" + std::to_string(i) + "\" Inherited=\"f" + std::to_string(i - 1) +
               "\"><MessageBox Width=\"" + std::to_string(i % 500) + "\"/></Form>";
    }
    xml += "</Forms><GuideSteps><Step ID=\"s\" FormID=\"f" + std::to_string(forms - 1) +
           "\"/></GuideSteps></Guide>";
    return xml;
}

void loadChain(benchmark::State& state) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    auto platform = platform::sim::createPlatform();
    platform->simFiles().addFile("C:\\App\\Guide\\Chain.xml",
                                 chainOf(static_cast<int>(state.range(0))));
    navigation::TReporter reporter;
    navigation::TGuide guide(platform->files(), platform->simProfiles(),
                             platform->simFontFamilies(), "C:\\App\\", reporter);
    for (auto _ : state) {
        if (!guide.parseConfig("C:\\App\\Guide\\", "Chain.xml")) {
            state.SkipWithError(reporter.lastError().c_str());
            return;
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

BENCHMARK(loadChain)
    ->Name("BM_InheritedChain")
    ->Arg(std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 1000 : 10000)
    ->Arg(std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 4000 : 40000)
    ->Unit(benchmark::kMillisecond);

void recordAll(benchmark::State& state) {
    platform::codepage::setInternalCodePage(platform::codepage::kUtf8);
    auto platform = platform::sim::createPlatform();
    std::string steps;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        steps += "<Step ID=\"s" + std::to_string(i) + "\" FormID=\"f0\"/>";
    }
    platform->simFiles().addFile("C:\\App\\Guide\\Steps.xml",
                                 "<Guide ID=\"g\"><Forms><Form ID=\"f0\"/></Forms><GuideSteps>" +
                                     steps + "</GuideSteps></Guide>");
    navigation::TReporter reporter;
    navigation::TGuide guide(platform->files(), platform->simProfiles(),
                             platform->simFontFamilies(), "C:\\App\\", reporter);
    for (auto _ : state) {
        state.PauseTiming();
        platform->simProfiles().removeFile("C:\\App\\Guide\\Steps.His");
        guide.parseConfig("C:\\App\\Guide\\", "Steps.xml");
        state.ResumeTiming();
        guide.markShown(true, nullptr);
    }
}

BENCHMARK(recordAll)
    ->Name("BM_RecordAllSteps")
    ->Arg(std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 250 : 1000)
    ->Arg(std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 1000 : 4000)
    ->Unit(benchmark::kMillisecond);

void readRepeatedHistory(benchmark::State& state) {
    platform::sim::SimProfileFiles profiles;
    const std::string file = "C:\\App\\Guide\\DesktopIco.His";
    std::string text = "[DesktopIco]\r\n";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        text += "Step" + std::to_string(i % 4) + "\r\n";
    }
    profiles.setFileText(file, text);
    navigation::THistoryFile history(profiles, file, "DesktopIco", platform::codepage::kUtf8);
    for (auto _ : state) {
        history.read();
        benchmark::DoNotOptimize(history.keys().data());
    }
    state.counters["kept"] = static_cast<double>(history.keys().size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(readRepeatedHistory)
    ->Name("BM_ReadRepeatedHistory")
    ->Arg(std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 10000 : 250000)
    ->Arg(std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 40000 : 1000000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
