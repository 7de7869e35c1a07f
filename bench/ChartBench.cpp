// A full repaint of the chart beside a bare fill of the same bitmap: the fill
// is the floor that memory bandwidth sets, and the chart should stay near it.
#include <benchmark/benchmark.h>

#include "chart/GanttChart.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

void BM_Chart(benchmark::State& state)
{
    int width = int(state.range(0)), height = int(state.range(1));
    LoadTable(FullTable());
    BuildSchedule();
    TImage image;
    image.SetBounds(0, 0, width, height);
    PaintChart(image);  // the bitmap now exists, as after the first resize
    for (auto _ : state) {
        PaintChart(image);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
    ReleaseSchedule();
}

void BM_BareFill(benchmark::State& state)
{
    int width = int(state.range(0)), height = int(state.range(1));
    TBitmap bitmap;
    bitmap.SetSize(width, height);
    TCanvas& canvas = *bitmap.Canvas();
    canvas.Brush.Color = clLime;
    for (auto _ : state) {
        canvas.FillRect({0, 0, width, height});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({858, 457})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Chart)->Apply(Sizes);
BENCHMARK(BM_BareFill)->Apply(Sizes);

}  // namespace
