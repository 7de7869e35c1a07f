// The work the blit does on its side before the X server copies a picture
// from shared memory: a whole 3840 x 2160 screen enlarged from a bitmap at
// k = 2 and 3, and at k = 1 the plain copy of its rows.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Graphics.h"
#include "platform/Scaling.h"

namespace {

constexpr int ScreenWidth = 3840;
constexpr int ScreenHeight = 2160;

void BM_ScaleRect(benchmark::State& state)
{
    int k = int(state.range(0));
    TBitmap bitmap;
    bitmap.SetSize(ScreenWidth / k, ScreenHeight / k);
    std::vector<TPixel> screen(size_t(ScreenWidth) * ScreenHeight);
    for (auto _ : state) {
        ScaleRect(bitmap, k, {0, 0, ScreenWidth, ScreenHeight}, screen.data());
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}

BENCHMARK(BM_ScaleRect)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
