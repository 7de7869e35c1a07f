// The picture Ctrl+C copies: the window's pixels composed at k and made a
// PNG, for a full chart on a full-screen window, with zlib's quick and its
// smallest compression; the sizes made are counters beside the times.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "chart/GanttChart.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ImagePlacement.h"
#include "platform/PngImage.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/ShopTable.h"

namespace {

void BM_CopiedPicture(benchmark::State& state)
{
    int width = int(state.range(0)), height = int(state.range(1)), k = int(state.range(2));
    auto compression = TPngCompression(state.range(3));
    LoadTable(FullTable());
    BuildSchedule();
    TForm form(nullptr);
    TImage* image = form.InsertControl(std::make_unique<TImage>());
    image->SetBounds(0, 0, (width + k - 1) / k, (height + k - 1) / k);
    PaintChart(*image);
    std::vector<TPixel> pixels;
    size_t bytes = 0;
    for (auto _ : state) {
        ComposeFrame(form, k, width, height, pixels);
        std::string png = PngBytes(width, height, width, pixels.data(), 96 * k, compression);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
    ReleaseSchedule();
}

BENCHMARK(BM_CopiedPicture)
    ->ArgNames({"width", "height", "k", "quick"})
    ->Args({1920, 1080, 1, pcQuick})
    ->Args({3840, 2160, 1, pcQuick})
    ->Args({3840, 2160, 2, pcQuick})
    ->Args({3840, 2160, 1, pcSmallest})
    ->Args({3840, 2160, 2, pcSmallest})
    ->Unit(benchmark::kMillisecond);

}  // namespace
