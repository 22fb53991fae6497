// One tracking lookup of a desktop icon on the simulated shell, with the list-view messages and
// remote allocations it costs: through the cached index (three messages) against a full scan of
// 200 icons to the last one, which a lookup without the cache makes.
#include <benchmark/benchmark.h>

#include <string>

#include "desktop/desktop_icon_locator.h"
#include "platform/sim/shell.h"

namespace {

using guide::desktop::TDesktopIconLocator;
using guide::desktop::TIconCache;
using guide::desktop::TLocatorState;
using guide::platform::Rect;
namespace sim = guide::platform::sim;

constexpr int kIcons = 200;
// The call log grows with every call; it is emptied now and then, for both cases alike.
constexpr std::size_t kLogLimit = 100000;

struct SimDesktopWithIcons {
    SimDesktopWithIcons() {
        for (int index = 0; index < kIcons; ++index) {
            shell.items(view).push_back(
                sim::SimListItem{"Icon " + std::to_string(index), Rect{0, index, 75, index + 70}});
        }
    }
    sim::SimDesktop desktop;
    sim::SimShell shell{desktop};
    guide::platform::WindowHandle view = sim::makeProgmanDesktop(shell).listView;
    TLocatorState state;
    TDesktopIconLocator locator{shell, state};
};

void lookUp(benchmark::State& state, bool cached) {
    SimDesktopWithIcons fixture;
    const std::string caption = "Icon " + std::to_string(kIcons - 1);
    Rect rect;
    fixture.locator.getDesktopIconRect(fixture.view, caption, rect);

    // What one lookup asks of the shell, counted outside the timing.
    if (!cached) {
        fixture.state.IconCache = TIconCache{};
    }
    fixture.desktop.calls.clear();
    if (!fixture.locator.getDesktopIconRect(fixture.view, caption, rect)) {
        state.SkipWithError("icon not found");
        return;
    }
    state.counters["messages"] = double(fixture.desktop.calls.count("shell.sendMessage"));
    state.counters["allocations"] = double(fixture.desktop.calls.count("shell.allocate"));

    for (auto _ : state) {
        if (!cached) {
            fixture.state.IconCache = TIconCache{};
        }
        benchmark::DoNotOptimize(fixture.locator.getDesktopIconRect(fixture.view, caption, rect));
        if (fixture.desktop.calls.all().size() > kLogLimit) {
            fixture.desktop.calls.clear();
        }
    }
}

void cachedLookup(benchmark::State& state) {
    lookUp(state, true);
}
void fullScan(benchmark::State& state) {
    lookUp(state, false);
}

}  // namespace

BENCHMARK(cachedLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(fullScan)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
