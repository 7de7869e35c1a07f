// One whole scheduling run: load the table, build, release.
#include <benchmark/benchmark.h>

#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

void RunSchedule(benchmark::State& state, const MachineLines& lines)
{
    // Loading and releasing are timed along with the build, and each round releases its schedule
    // before the next loads. DoNotOptimize makes Makespan count as used, so its computation is not
    // optimised away.
    for (auto _ : state) {
        LoadTable(lines);
        BuildSchedule();
        benchmark::DoNotOptimize(Makespan);
        ReleaseSchedule();
    }
}

void BM_WorkedExample(benchmark::State& state) { RunSchedule(state, {{3, 2, 4}, {2, 5, 1}}); }
void BM_FullTable(benchmark::State& state) { RunSchedule(state, FullTable()); }

BENCHMARK(BM_WorkedExample);
BENCHMARK(BM_FullTable);

}  // namespace
