// One whole scheduling run: load the table, build, release.
#include <benchmark/benchmark.h>

#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

MachineLines FullTable()
{
    MachineLines lines(MaxMachines, std::vector<int32_t>(MaxParts));
    for (int m = 0; m < MaxMachines; ++m)
        for (int p = 0; p < MaxParts; ++p)
            lines[m][p] = 1 + (7 * p + 3 * m) % 11;
    return lines;
}

void RunSchedule(benchmark::State& state, const MachineLines& lines)
{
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
