// The enlargement a dense screen's blit does before FLTK converts the rows:
// a whole 3840 x 2160 screen made from the chart's bitmap at k = 2 and 3,
// beside k = 1, where the same loop is a plain copy (the real blit at k = 1
// hands FLTK the bitmap's rows as they are).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Graphics.h"
#include "platform/fltk/Scaling.h"

namespace {

constexpr int ScreenWidth = 3840;
constexpr int ScreenHeight = 2160;

void BM_ScaleRows(benchmark::State& state)
{
    int k = int(state.range(0));
    TBitmap bitmap;
    bitmap.SetSize(ScreenWidth / k, ScreenHeight / k);
    std::vector<TColor> row(ScreenWidth);
    for (auto _ : state) {
        for (int y = 0; y < ScreenHeight; ++y) {
            ScaleRow(bitmap.ScanLine(y / k), k, 0, ScreenWidth, row.data());
            benchmark::DoNotOptimize(row.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}

BENCHMARK(BM_ScaleRows)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
