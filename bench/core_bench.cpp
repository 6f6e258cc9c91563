// Time and heap allocations of one click through the core, and of loading the definition.
#include "alloc_counter.h"
#include "headless_program.h"

#include <benchmark/benchmark.h>

namespace {

void OneClick(benchmark::State& state) {
    HeadlessProgram program;
    // Taken after the constructor's own click, so setup is not counted.
    const auto before = CurrentHeap();
    for (auto _ : state)
        program.ClickPair();
    const auto after = CurrentHeap();
    // ClickPair makes two clicks: 500 iterations count as 1000.
    const double clicks = 2.0 * static_cast<double>(state.iterations());
    state.counters["allocs/click"] =
        static_cast<double>(after.allocations - before.allocations) / clicks;
    // Converted before subtracting, since a fall from 500 to 400 bytes would wrap in std::size_t
    // instead of giving -100.
    state.counters["live_bytes_growth"] =
        static_cast<double>(after.liveBytes) - static_cast<double>(before.liveBytes);
    state.SetItemsProcessed(static_cast<std::int64_t>(clicks));
}
BENCHMARK(OneClick);

void LoadDefinition(benchmark::State& state) {
    brisk::headless::HeadlessBackend* headless = nullptr;
    brisk::headless::HeadlessSystem* system = nullptr;
    const auto platform = ShippedHeadlessPlatform(headless, system);
    const auto before = CurrentHeap();
    for (auto _ : state) {
        brisk::Application->CreateForm(Form1);
        // Destroying the form in each iteration keeps forms from piling up; allocations made here
        // count towards the load too.
        brisk::Application->DestroyOwned(*Form1);
    }
    state.counters["allocs/load"] =
        static_cast<double>(CurrentHeap().allocations - before.allocations) /
        static_cast<double>(state.iterations());
    // The last form is already destroyed, so the global must not keep its address.
    Form1 = nullptr;
}
BENCHMARK(LoadDefinition);

} // namespace

BENCHMARK_MAIN();
