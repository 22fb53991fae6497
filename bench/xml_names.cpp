// Interning names that share the binary form's hash beside names that do not: a document of
// distinct element names, parsed. BM_ParseNames/<kind>/<count>; the two kinds should cost alike.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "xml/name_table.h"
#include "xml/xml.h"

namespace {

using guide::xml::XmlNameHash;

constexpr std::string_view kNameChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.";

// The hash after `bytes`, from `state`.
std::uint32_t hashAfter(std::uint32_t state, std::string_view bytes) {
    for (char byte : bytes) {
        state += (state << 6) ^ static_cast<unsigned char>(byte);
    }
    return state;
}

// Two different two-character blocks that lead from `state` to one hash.
std::pair<std::string, std::string> collidingBlocks(std::uint32_t state) {
    std::vector<std::pair<std::uint32_t, std::string>> seen;
    for (char a : kNameChars) {
        for (char b : kNameChars) {
            const std::string block{a, b};
            const std::uint32_t next = hashAfter(state, block);
            for (const auto& [hash, other] : seen) {
                if (hash == next) {
                    return {other, block};
                }
            }
            seen.emplace_back(next, block);
        }
    }
    std::abort();
}

// 2^blocks names, all with one hash: at each position either block of a pair that leads to the
// same state, so that every choice ends on the same hash.
std::vector<std::string> namesWithOneHash(int blocks) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::uint32_t state = hashAfter(0, "n");
    for (int i = 0; i < blocks; ++i) {
        pairs.push_back(collidingBlocks(state));
        state = hashAfter(state, pairs.back().first);
    }
    std::vector<std::string> names;
    for (std::uint32_t choice = 0; choice < (1u << blocks); ++choice) {
        std::string name = "n";
        for (int i = 0; i < blocks; ++i) {
            name += (choice >> i) & 1 ? pairs[i].second : pairs[i].first;
        }
        names.push_back(std::move(name));
    }
    return names;
}

// Names of the same length whose hashes differ.
std::vector<std::string> ordinaryNames(int blocks) {
    std::vector<std::string> names;
    const std::size_t length = 1 + 2 * static_cast<std::size_t>(blocks);
    for (std::uint32_t i = 0; i < (1u << blocks); ++i) {
        std::string name = "n" + std::to_string(i);
        name.resize(length, 'x');
        names.push_back(std::move(name));
    }
    return names;
}

std::string documentOf(const std::vector<std::string>& names) {
    std::string text = "<r>";
    for (const std::string& name : names) {
        text += "<" + name + "/>";
    }
    return text + "</r>";
}

void parse(benchmark::State& state, const std::string* text) {
    for (auto _ : state) {
        guide::xml::XmlDocumentPtr document = guide::xml::XmlDocumentFromText(*text);
        benchmark::DoNotOptimize(document.get());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) << state.range(0));
}

void registerAll() {
    const int blocks = std::getenv("GUIDE_BENCH_BRIEF") != nullptr ? 8 : 14;
    const std::vector<std::string> colliding = namesWithOneHash(blocks);
    if (XmlNameHash(colliding.front()) != XmlNameHash(colliding.back())) {
        std::abort();
    }
    static const std::string kinds[][2] = {{"ordinary", documentOf(ordinaryNames(blocks))},
                                           {"colliding", documentOf(colliding)}};
    for (const auto& [kind, text] : kinds) {
        benchmark::RegisterBenchmark(("BM_ParseNames/" + kind).c_str(), parse, &text)
            ->Arg(blocks)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    guide::platform::codepage::setInternalCodePage(guide::platform::codepage::kUtf8);
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
