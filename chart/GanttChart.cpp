#include "chart/GanttChart.h"

#include <string>

#include "shop/Shop.h"

namespace {

// Where the chart lies in the image, in pixels; the bars and their labels
// hang off the axis and the rows' baselines.
constexpr int AxisX = 25;              // the time axis: time 0, where every row line starts
constexpr int AxisTop = 10;            // the axis's top end, below the image's top edge
constexpr int RightMargin = 15;        // beyond the last finish time, room for its label
constexpr int BottomMargin = 20;       // below the lowest row line, room for its time labels
constexpr int MachineLabelX = 5;       // the left edge of a row's machine number
constexpr int MachineLabelRaise = 10;  // the machine number's top above the row's baseline
constexpr int PartLabelShift = 2;      // a part number's left edge before its bar's middle
constexpr int PartLabelRaise = 7;      // the part number's top above half the bar's height
constexpr int TimeLabelShift = 6;      // a time's left edge before the bar edge it marks
constexpr int TimeLabelDrop = 2;       // the time's top below the baseline
constexpr double BarHeight = 0.5;      // of the row's height

// Scales stay single precision; products and differences of them are taken
// in double and cut toward zero, so every pixel lands where it always has.
int Trunc(double v) { return static_cast<int>(v); }

// One line under every row, the lowest at H; the first continues the axis.
void DrawRowLines(TCanvas& canvas, const TChartFrame& f)
{
    for (int n = 0; n < MachineCount; ++n) {
        canvas.LineTo(f.W + AxisX, Trunc(f.H - n * double(f.sy)));
        canvas.MoveTo(AxisX, Trunc(f.H - (n + 1) * double(f.sy)));
    }
}

// Labels first, then the bar, open at the bottom where the row line runs.
void DrawOperation(TCanvas& canvas, const TChartFrame& f, int baseline, const TOperation& op)
{
    int x1 = Trunc(op.Start * double(f.sx));
    int x2 = Trunc(op.Finish * double(f.sx));
    int top = Trunc(baseline - BarHeight * double(f.sy));
    canvas.TextOut((x1 + x2) / 2 + AxisX - PartLabelShift,
                   Trunc(baseline - BarHeight / 2 * double(f.sy) - PartLabelRaise),
                   std::to_string(op.Part + 1));
    int timeTop = baseline + TimeLabelDrop;
    if (op.Start != 0)
        canvas.TextOut(x1 + AxisX - TimeLabelShift, timeTop, std::to_string(op.Start));
    canvas.TextOut(x2 + AxisX - TimeLabelShift, timeTop, std::to_string(op.Finish));
    canvas.MoveTo(x1 + AxisX, baseline);
    canvas.LineTo(x1 + AxisX, top);
    canvas.LineTo(x2 + AxisX, top);
    canvas.LineTo(x2 + AxisX, baseline);
}

// Row r from the bottom holds machine m. Its baseline is rounded apart from
// its row line, so the two may lie a pixel apart.
void DrawRow(TCanvas& canvas, const TChartFrame& f, int m, int r)
{
    int baseline = f.H - Trunc(r * double(f.sy));
    canvas.TextOut(MachineLabelX, baseline - MachineLabelRaise, std::to_string(m + 1));
    for (const TOperation* op = Machines[m].First; op != nullptr; op = op->Next)
        DrawOperation(canvas, f, baseline, *op);
}

}  // namespace

TChartFrame ChartFrame(const TImage& image)
{
    TChartFrame f;
    f.W = image.Width() - (AxisX + RightMargin);
    f.H = image.Height() - BottomMargin;
    // Each quotient rounded once: a float cannot hold every makespan.
    f.sx = float(double(f.W) / Makespan);
    f.sy = MachineCount != 0 ? float(double(f.H) / MachineCount) : 0.0f;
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
    canvas.MoveTo(AxisX, AxisTop);
    canvas.LineTo(AxisX, f.H);
    // With no machine in use there is no row height: the axis is all there is.
    if (MachineCount == 0)
        return;
    DrawRowLines(canvas, f);
    int r = 0;
    for (int m = 0; m < MaxMachines; ++m)
        if (Machines[m].First != nullptr)
            DrawRow(canvas, f, m, r++);
}
