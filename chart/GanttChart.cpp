#include "chart/GanttChart.h"

#include <string>

#include "shop/Shop.h"

namespace {

// Scales stay single precision; products and differences of them are taken
// in double and cut toward zero, so every pixel lands where it always has.
int Trunc(double v) { return static_cast<int>(v); }

// One line under every row, the lowest at H; the first continues the axis.
void DrawRowLines(TCanvas& canvas, const TChartFrame& f)
{
    for (int n = 0; n < MachineCount; ++n) {
        canvas.LineTo(f.W + 25, Trunc(f.H - n * double(f.sy)));
        canvas.MoveTo(25, Trunc(f.H - (n + 1) * double(f.sy)));
    }
}

// Labels first, then the bar, open at the bottom where the row line runs.
void DrawOperation(TCanvas& canvas, const TChartFrame& f, int baseline, const TOperation& op)
{
    int x1 = Trunc(op.Start * double(f.sx));
    int x2 = Trunc(op.Finish * double(f.sx));
    int top = Trunc(baseline - 0.5 * double(f.sy));
    canvas.TextOut((x1 + x2) / 2 + 23, Trunc(baseline - 0.25 * double(f.sy) - 7),
                   std::to_string(op.Part + 1));
    if (op.Start != 0)
        canvas.TextOut(x1 + 19, baseline + 2, std::to_string(op.Start));
    canvas.TextOut(x2 + 19, baseline + 2, std::to_string(op.Finish));
    canvas.MoveTo(x1 + 25, baseline);
    canvas.LineTo(x1 + 25, top);
    canvas.LineTo(x2 + 25, top);
    canvas.LineTo(x2 + 25, baseline);
}

// Row r from the bottom holds machine m. Its baseline is rounded apart from
// its row line, so the two may lie a pixel apart.
void DrawRow(TCanvas& canvas, const TChartFrame& f, int m, int r)
{
    int baseline = f.H - Trunc(r * double(f.sy));
    canvas.TextOut(5, baseline - 10, std::to_string(m + 1));
    for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next)
        DrawOperation(canvas, f, baseline, *op);
}

}  // namespace

TChartFrame ChartFrame(const TImage& image)
{
    TChartFrame f;
    f.W = image.Width() - 40;
    f.H = image.Height() - 20;
    f.sx = float(f.W) / float(Makespan);
    f.sy = MachineCount != 0 ? float(f.H) / float(MachineCount) : 0.0f;
    return f;
}

void PaintChart(TImage& image)
{
    TCanvas& canvas = *image.Canvas();
    TBitmap& bitmap = *image.Picture()->Bitmap();
    bitmap.SetHeight(image.ClientHeight());
    bitmap.SetWidth(image.ClientWidth());

    canvas.Brush.Color = clLime;
    canvas.Pen.Color = clMaroon;
    canvas.Font.Color = clYellow;
    canvas.FillRect({0, 0, image.ClientWidth(), image.ClientHeight()});

    TChartFrame f = ChartFrame(image);
    canvas.MoveTo(25, 10);
    canvas.LineTo(25, f.H);
    // With no machine in use there is no row height: the axis is all there is.
    if (MachineCount == 0)
        return;
    DrawRowLines(canvas, f);
    int r = 0;
    for (int m = 0; m < MaxMachines; ++m)
        if (Machines[m].First != nullptr)
            DrawRow(canvas, f, m, r++);
}
