// The work a dense screen's blit does on its side before the rows go to the
// X server: a whole 3840 x 2160 screen enlarged from a bitmap at k = 2 and 3
// and put in the server's byte order, a strip at a time; k = 1 for scale
// (the real blit at k = 1 hands FLTK the bitmap's rows as they are).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Graphics.h"
#include "platform/fltk/Scaling.h"

namespace {

constexpr int ScreenWidth = 3840;
constexpr int ScreenHeight = 2160;
constexpr int StripHeight = 32;  // as the blit's

void BM_ScaleRowsForServer(benchmark::State& state)
{
    int k = int(state.range(0));
    TBitmap bitmap;
    bitmap.SetSize(ScreenWidth / k, ScreenHeight / k);
    std::vector<uint32_t> strip(size_t(ScreenWidth) * StripHeight);
    for (auto _ : state) {
        for (int top = 0; top < ScreenHeight; top += StripHeight)
            ScaleRowsForServer(bitmap, k, top, StripHeight, ScreenWidth, strip.data());
        benchmark::DoNotOptimize(strip.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}

BENCHMARK(BM_ScaleRowsForServer)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
