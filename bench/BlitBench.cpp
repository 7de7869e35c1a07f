// blit-bench: the program's blit of a full 3840 x 2160 window, its chart
// drawn at k = 1 and at k = 2 and 3 from a bitmap k times smaller, until the
// X server has it all (XSync). Needs an X display of that size: bench/blit.sh
// starts one.
#include <benchmark/benchmark.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "chart/GanttChart.h"
#include "platform/fltk/Blit.h"
#include "shop/Scheduler.h"
#include "tests/support/ShopTable.h"

namespace {

constexpr int ScreenWidth = 3840;
constexpr int ScreenHeight = 2160;

void BM_Blit(benchmark::State& state)
{
    int k = int(state.range(0));
    LoadTable(FullTable());
    BuildSchedule();
    TImage image;
    image.SetBounds(0, 0, ScreenWidth / k, ScreenHeight / k);
    PaintChart(image);
    ReleaseSchedule();

    Fl_Window window(0, 0, ScreenWidth, ScreenHeight);
    window.end();
    window.show();
    while (!window.visible())
        Fl::wait();
    window.make_current();
    TBlitter blitter;
    TImagePlacement paint = PlacementOf(image, {0, 0, ScreenWidth, ScreenHeight}, k);
    for (auto _ : state) {
        blitter.Blit(paint);
        XSync(fl_display, False);
    }
    state.SetItemsProcessed(state.iterations() * ScreenWidth * ScreenHeight);
}

BENCHMARK(BM_Blit)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
