// Parsing speed of our XML library beside pugixml, tinyxml2 and libxml2, on the same documents
// in memory: 20 MB of UTF-8 with a declaration, the same in GBK, and 20 MB without declaration.
// BM_Parse/<library>/<input>, in bytes per second. GUIDE_BENCH_BRIEF=1 makes the inputs small.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <malloc.h>

#include <tinyxml2.h>
#include <cstdlib>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "xml/xml.h"
#include "xml_bench_document.h"

namespace {

namespace cp = guide::platform::codepage;

struct Inputs {
    std::string utf8;
    std::string gbk;
    std::string noDeclaration;
};

const Inputs& inputs() {
    static const Inputs made = [] {
        const std::string content =
            guide::bench::XmlBenchCatalog(guide::bench::XmlBenchTargetSize());
        Inputs in;
        in.utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + content;
        in.gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n" +
                 cp::convert(cp::kUtf8, cp::kGbk, content);
        in.noDeclaration = content;
        return in;
    }();
    return made;
}

void parseOurs(const std::string& text) {
    guide::xml::XmlDocumentPtr document = guide::xml::XmlDocumentFromText(text);
    benchmark::DoNotOptimize(document.get());
}

void parsePugixml(const std::string& text) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
}

void parseTinyxml2(const std::string& text) {
    tinyxml2::XMLDocument document;
    benchmark::DoNotOptimize(document.Parse(text.data(), text.size()));
}

void parseLibxml2(const std::string& text) {
    xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                       XML_PARSE_NONET | XML_PARSE_HUGE);
    benchmark::DoNotOptimize(document);
    xmlFreeDoc(document);
}

template <void (*Parse)(const std::string&)>
void run(benchmark::State& state, const std::string* text) {
    // One parse untimed first, so that no parser pays for memory that a parser before it
    // left unused or for its own first touch of memory.
    Parse(*text);
    for (auto _ : state) {
        Parse(*text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text->size()));
}

void registerAll() {
    const bool brief = std::getenv("GUIDE_BENCH_BRIEF") != nullptr;
    const Inputs& in = inputs();
    const std::pair<const char*, const std::string*> texts[] = {
        {"utf8", &in.utf8}, {"gbk", &in.gbk}, {"nodecl", &in.noDeclaration}};
    const std::pair<const char*, void (*)(benchmark::State&, const std::string*)> libraries[] = {
        {"ours", run<parseOurs>},
        {"pugixml", run<parsePugixml>},
        {"tinyxml2", run<parseTinyxml2>},
        {"libxml2", run<parseLibxml2>},
    };
    for (const auto& [input, text] : texts) {
        for (const auto& [library, function] : libraries) {
            const std::string name = std::string("BM_Parse/") + library + "/" + input;
            benchmark::RegisterBenchmark(name.c_str(), function, text)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(brief ? 0.001 : 1.0)
                ->Repetitions(brief ? 1 : 5)
                ->ReportAggregatesOnly(!brief);
        }
    }
}

// The C library gives freed memory back to the system or keeps it depending on what ran
// before, which made a parser's figure depend on its place in the run (pugixml's varied
// fourfold). Every parser here allocates from memory that is kept, as in a program that
// parses over and over.
void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// A shared machine changes speed from one minute to the next; with the repetitions of all
// parsers interleaved, no parser's figure comes from a slow or a fast minute of its own. Flags
// given on the command line come after this one and win.
std::vector<char*> withInterleaving(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    args.push_back(nullptr);
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    keepFreedMemory();
    // Texts inside our library are UTF-8 here, as on a Linux desktop.
    cp::setInternalCodePage(cp::kUtf8);
    xmlInitParser();
    registerAll();
    std::vector<char*> args = withInterleaving(argc, argv);
    int count = argc + 1;
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    xmlCleanupParser();
    return 0;
}
