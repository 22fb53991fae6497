// The binary form beside the text form, on the 20 MB document of the parser benchmark (UTF-8
// with a declaration): loading from each form and saving to each, in one run.
// BM_Load/<form> and BM_Save/<form>; bytes per second count the bytes of that form.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/codepage.h"
#include "xml/xml.h"
#include "xml_bench_document.h"

namespace {

using namespace guide::xml;
namespace cp = guide::platform::codepage;

struct Forms {
    std::string text;
    std::string binary;
    XmlDocumentPtr document;
};

const Forms& forms() {
    static const Forms made = [] {
        Forms f;
        f.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                 guide::bench::XmlBenchCatalog(guide::bench::XmlBenchTargetSize());
        f.document = XmlDocumentFromText(f.text);
        f.binary = f.document->BinaryXml();
        return f;
    }();
    return made;
}

// One load untimed first, so that neither form pays for the first touch of memory.
void warmUp(const std::string& form) {
    benchmark::DoNotOptimize(XmlDocumentFromText(form).get());
}

void countBytes(benchmark::State& state, std::size_t size) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

void BM_Load_text(benchmark::State& state) {
    const std::string& text = forms().text;
    warmUp(text);
    for (auto _ : state) {
        XmlDocumentPtr document = XmlDocumentFromText(text);
        benchmark::DoNotOptimize(document.get());
        // Releasing the tree costs the same for both forms; it is left out.
        state.PauseTiming();
        document = nullptr;
        state.ResumeTiming();
    }
    countBytes(state, text.size());
}

void BM_Load_binary(benchmark::State& state) {
    const std::string& binary = forms().binary;
    warmUp(binary);
    for (auto _ : state) {
        XmlDocumentPtr document = XmlDocumentFromText(binary);
        benchmark::DoNotOptimize(document.get());
        // Releasing the tree costs the same for both forms; it is left out.
        state.PauseTiming();
        document = nullptr;
        state.ResumeTiming();
    }
    countBytes(state, binary.size());
}

void BM_Save_text(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        forms().document->SaveToText(text);
        benchmark::DoNotOptimize(text.data());
    }
    countBytes(state, text.size());
}

void BM_Save_binary(benchmark::State& state) {
    std::string binary;
    for (auto _ : state) {
        binary = forms().document->BinaryXml();
        benchmark::DoNotOptimize(binary.data());
    }
    countBytes(state, binary.size());
}

void registerAll() {
    const bool brief = std::getenv("GUIDE_BENCH_BRIEF") != nullptr;
    const double minTime = brief ? 0.001 : 1.0;
    // Full runs report the median of three, which this shared machine needs.
    const int repetitions = brief ? 1 : 3;
    benchmark::RegisterBenchmark("BM_Load/text", BM_Load_text)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(!brief);
    benchmark::RegisterBenchmark("BM_Load/binary", BM_Load_binary)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(!brief);
    benchmark::RegisterBenchmark("BM_Save/text", BM_Save_text)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(!brief);
    benchmark::RegisterBenchmark("BM_Save/binary", BM_Save_binary)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(!brief);
}

}  // namespace

int main(int argc, char** argv) {
    // Texts inside the library are UTF-8 here, as on a Linux desktop.
    cp::setInternalCodePage(cp::kUtf8);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
