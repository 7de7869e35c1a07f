#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/GanttChart.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/PngWriter.h"
#include "tests/support/ShopTable.h"

namespace {

std::string Name(TColor c)
{
    switch (c) {
    case clLime: return "lime";
    case clMaroon: return "maroon";
    case clYellow: return "yellow";
    default: return std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," +
                    std::to_string(BlueOf(c));
    }
}

void ExpectPixel(const TBitmap& chart, int x, int y, TColor expected)
{
    ASSERT_TRUE(x >= 0 && x < chart.Width() && y >= 0 && y < chart.Height()) << x << "," << y;
    EXPECT_EQ(Name(chart.Pixel(x, y)), Name(expected)) << "at " << x << "," << y;
}

// The label's whole box must be as the canvas writes it on its own: yellow
// glyphs on lime, at exactly this place, with nothing drawn over it.
void ExpectText(const TBitmap& chart, int x, int y, const std::string& text)
{
    TBitmap alone;
    TCanvas& canvas = *alone.Canvas();
    alone.SetSize(canvas.TextWidth(text), canvas.TextHeight(text));
    canvas.Brush.Color = clLime;
    canvas.Font.Color = clYellow;
    canvas.TextOut(0, 0, text);
    int differing = 0, yellow = 0;
    for (int dy = 0; dy < alone.Height(); ++dy)
        for (int dx = 0; dx < alone.Width(); ++dx) {
            TColor expected = alone.Pixel(dx, dy);
            yellow += expected == clYellow;
            int cx = x + dx, cy = y + dy;
            if (cx >= 0 && cx < chart.Width() && cy >= 0 && cy < chart.Height())
                differing += chart.Pixel(cx, cy) != expected;
        }
    EXPECT_GT(yellow, 0) << '"' << text << "\" has no ink";
    EXPECT_EQ(differing, 0) << '"' << text << "\" at " << x << "," << y;
}

int CountOf(const TBitmap& chart, TColor colour)
{
    int count = 0;
    for (int y = 0; y < chart.Height(); ++y)
        count += int(std::count(chart.ScanLine(y), chart.ScanLine(y) + chart.Width(), PixelOf(colour)));
    return count;
}

class ChartTest : public testing::Test {
protected:
    void SetUp() override { ResetShop(); }
    void TearDown() override
    {
        if (image_.Picture()->HasBitmap())
            SavePictureIfFailed(*image_.Picture()->Bitmap());
        ReleaseSchedule();
    }

    const TBitmap& Paint(int width, int height)
    {
        image_.SetBounds(0, 0, width, height);
        PaintChart(image_);
        return *image_.Picture()->Bitmap();
    }

    TImage image_;
};

const MachineLines kWorkedExample = {{3, 2, 4}, {2, 5, 1}};

TEST_F(ChartTest, WorkedExampleFrameAndScales)
{
    LoadTable(kWorkedExample);
    BuildSchedule();
    image_.SetBounds(0, 0, 858, 457);
    TChartFrame f = ChartFrame(image_);
    EXPECT_EQ(f.W, 818);
    EXPECT_EQ(f.H, 437);
    EXPECT_EQ(f.sx, 81.8f);
    EXPECT_EQ(f.sy, 218.5f);
}

TEST_F(ChartTest, WorkedExampleAxisRowLinesAndBars)
{
    LoadTable(kWorkedExample);
    BuildSchedule();
    const TBitmap& chart = Paint(858, 457);
    ASSERT_EQ(chart.Width(), 858);
    ASSERT_EQ(chart.Height(), 457);

    ExpectPixel(chart, 0, 0, clLime);
    ExpectPixel(chart, 857, 456, clLime);
    ExpectPixel(chart, 25, 9, clLime);  // the axis starts at y 10
    ExpectPixel(chart, 25, 10, clMaroon);
    ExpectPixel(chart, 25, 300, clMaroon);
    // Row lines from x 25 to W + 25, end pixel left out, at H and at
    // trunc(H - sy) = 218, while the second row's baseline is at 219.
    for (int x = 25; x <= 842; ++x) {
        ExpectPixel(chart, x, 437, clMaroon);
        ExpectPixel(chart, x, 218, clMaroon);
    }
    ExpectPixel(chart, 24, 437, clLime);
    ExpectPixel(chart, 843, 437, clLime);
    ExpectPixel(chart, 24, 218, clLime);
    ExpectPixel(chart, 30, 219, clLime);
    ExpectPixel(chart, 30, 0, clLime);  // no line over the top row

    // First bar, part 1 from 0 to 2: x 25 to 188, top at 327.
    for (int x = 25; x <= 188; ++x)
        ExpectPixel(chart, x, 327, clMaroon);
    for (int x = 26; x <= 188; ++x)
        ExpectPixel(chart, x, 326, clLime);
    for (int y = 327; y <= 437; ++y)
        ExpectPixel(chart, 188, y, clMaroon);
    ExpectPixel(chart, 187, 328, clLime);

    // Second row's first bar, part 2 from 2 to 7: it starts on the baseline
    // at 219, a pixel below the row line, and rises to 109.
    ExpectPixel(chart, 188, 219, clMaroon);
    ExpectPixel(chart, 188, 109, clMaroon);
    ExpectPixel(chart, 188, 108, clLime);
    ExpectPixel(chart, 597, 109, clMaroon);
    ExpectPixel(chart, 597, 219, clMaroon);  // where the next bar starts
    // The last bar ends at trunc(10 * 81.8f) = 818: x 843, not 842, and its
    // right side stops short of the baseline.
    ExpectPixel(chart, 843, 150, clMaroon);
    ExpectPixel(chart, 842, 150, clLime);
    ExpectPixel(chart, 843, 218, clMaroon);
    ExpectPixel(chart, 843, 219, clLime);
}

TEST_F(ChartTest, WorkedExampleLabels)
{
    LoadTable(kWorkedExample);
    BuildSchedule();
    const TBitmap& chart = Paint(858, 457);

    ExpectText(chart, 5, 427, "1");
    ExpectText(chart, 5, 209, "2");
    // Machine 0: parts 2, 1, 3 from 0 to 2, 2 to 5, 5 to 9.
    ExpectText(chart, 104, 375, "2");
    ExpectText(chart, 182, 439, "2");  // finish of the first, start of the second
    ExpectText(chart, 309, 375, "1");
    ExpectText(chart, 428, 439, "5");
    ExpectText(chart, 595, 375, "3");
    ExpectText(chart, 755, 439, "9");
    // Machine 1: parts 2, 1, 3 from 2 to 7, 7 to 9, 9 to 10.
    ExpectText(chart, 390, 157, "2");
    ExpectText(chart, 182, 221, "2");
    ExpectText(chart, 591, 221, "7");
    ExpectText(chart, 677, 157, "1");
    ExpectText(chart, 755, 221, "9");
    ExpectText(chart, 800, 157, "3");
    ExpectText(chart, 837, 221, "10");
    // An operation starting at 0 has no start label.
    for (int y = 439; y < 452; ++y)
        for (int x = 19; x < 25; ++x)
            ExpectPixel(chart, x, y, clLime);
}

TEST_F(ChartTest, RepaintFollowsTheImageSizeAndLeavesTheModelAlone)
{
    LoadTable(kWorkedExample);
    BuildSchedule();
    std::vector<Op> machine0 = OpsOf(0), machine1 = OpsOf(1);
    Paint(858, 457);
    const TBitmap& chart = Paint(300, 200);

    TImage fresh;
    fresh.SetBounds(0, 0, 300, 200);
    PaintChart(fresh);
    const TBitmap& expected = *fresh.Picture()->Bitmap();
    ASSERT_EQ(chart.Width(), 300);
    ASSERT_EQ(chart.Height(), 200);
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        differing += !std::equal(chart.ScanLine(y), chart.ScanLine(y) + 300, expected.ScanLine(y));
    EXPECT_EQ(differing, 0) << "rows differ from a first paint at this size";
    EXPECT_EQ(OpsOf(0), machine0);
    EXPECT_EQ(OpsOf(1), machine1);
    EXPECT_EQ(MachineCount, 2);
    EXPECT_EQ(Makespan, 10);
}

struct Probe {
    int x, y;
    TColor colour;
};

struct Label {
    int x, y;
    const char* text;
};

struct ChartCase {
    const char* name;
    std::vector<std::vector<Op>> machines;  // lists of machines 0, 1, ...
    int32_t machineCount, makespan;
    int width, height;
    std::vector<Probe> probes;
    std::vector<Label> labels;
    int maroon = -1;  // how many pixels the lines leave maroon, when known
};

std::ostream& operator<<(std::ostream& os, const ChartCase& c) { return os << c.name; }

const std::vector<std::vector<Op>> kWorkedSchedule = {
    {{1, 0, 2}, {0, 2, 5}, {2, 5, 9}},
    {{1, 2, 7}, {0, 7, 9}, {2, 9, 10}},
};

const ChartCase kCases[] = {
    // W 80, H 80, sx 10, sy 40: machine 2 takes the second row, labelled 3.
    {"MachinesWithoutOperationsTakeNoRow",
     {{{0, 0, 4}}, {}, {{1, 4, 8}}}, 2, 8, 120, 100,
     {{65, 20, clMaroon}, {65, 19, clLime}, {104, 20, clMaroon}, {105, 39, clMaroon},
      {105, 40, clLime}, {104, 40, clMaroon}, {65, 60, clMaroon}},
     {{5, 70, "1"}, {5, 30, "3"}, {83, 23, "2"}, {59, 42, "4"}, {99, 42, "8"}}},
    // W 100, H 100, sx 20: the bar of 3-3 is a line at x 85 up to 50 and
    // back, drawn over its own label's box.
    {"ZeroLengthOperationIsALineUpAndBack",
     {{{0, 0, 1}, {1, 3, 3}, {2, 4, 5}}}, 1, 5, 140, 120,
     {{85, 50, clMaroon}, {84, 50, clLime}, {86, 50, clLime}, {85, 49, clLime},
      {85, 75, clMaroon}, {85, 99, clMaroon}},
     {{79, 102, "3"}, {39, 102, "1"}, {119, 102, "5"}}},
    // sx 2: the start 9 goes exactly over the finish 9; the start 15 covers
    // most of the finish 14 before it.
    {"StartLabelIsWrittenOverTheFinishBeforeIt",
     {{{0, 0, 9}, {1, 9, 14}, {2, 15, 24}}}, 1, 24, 88, 80,
     {{43, 30, clMaroon}, {53, 30, clMaroon}, {55, 30, clMaroon}, {54, 30, clLime}},
     {{37, 62, "9"}, {49, 62, "15"}, {67, 62, "24"}}},
    // W 0: every bar collapses onto the axis; the time labels of the upper
    // row, written later, cover the axis with their boxes.
    {"WidthZeroPutsEveryBarOnTheAxis",
     kWorkedSchedule, 2, 10, 40, 120,
     {{25, 25, clMaroon}, {24, 25, clLime}, {26, 25, clLime}, {25, 51, clMaroon},
      {25, 75, clMaroon}, {26, 75, clLime}, {25, 100, clMaroon}, {25, 101, clLime}},
     {{5, 90, "1"}, {5, 40, "2"}, {19, 52, "10"}, {19, 102, "9"}},
     78},
    // H 0: row line, baseline and bar top all at y 0; the bar goes over its
    // own label there.
    {"HeightZeroPutsEveryRowOnTheTopEdge",
     {{{0, 0, 10}}}, 1, 10, 100, 20,
     {{25, 0, clMaroon}, {55, 0, clMaroon}, {84, 0, clMaroon}, {85, 0, clLime},
      {25, 10, clMaroon}, {25, 11, clLime}, {26, 1, clLime}},
     {{79, 2, "10"}}},
    // W -5, sx -0.5: bars grow left of the axis. trunc(7 * -0.5) is -3, not
    // -4, and (0 + -3) / 2 is -1, not -2, so the label 2 starts at x 22
    // and its right column shows at x 26 beside the axis.
    {"NegativeWidthTruncatesTowardZero",
     {{{1, 0, 7}, {0, 7, 10}}}, 1, 10, 35, 120,
     {{22, 60, clMaroon}, {21, 60, clLime}, {20, 60, clMaroon}, {19, 60, clLime},
      {21, 50, clMaroon}, {20, 50, clMaroon}, {19, 50, clLime}, {21, 100, clMaroon},
      {20, 100, clLime}, {26, 100, clLime}, {26, 72, clYellow}, {26, 71, clLime}},
     {{14, 102, "10"}, {5, 90, "1"}}},
    // W 1, Makespan 25: sx = 0.04f lies just below 0.04, so 25 * sx is
    // 0.99999998 and the bar has no width.
    {"ScaleRoundedDownLeavesTheLastBarOnePixelShort",
     {{{0, 0, 25}}}, 1, 25, 41, 120,
     {{25, 50, clMaroon}, {26, 50, clLime}, {26, 60, clLime}, {25, 100, clMaroon},
      {26, 100, clLime}},
     {{19, 102, "25"}}},
    // W 120 against a makespan above 2^24, which a float cannot hold: the
    // scale is the quotient rounded once. 99,999,100 as a float is
    // 99,999,104, and a scale taken from that would end the bar at x 144.
    {"LongMakespanScaleIsTheQuotientRoundedOnce",
     {{{0, 0, 99999100}}}, 1, 99999100, 160, 90,
     {{145, 50, clMaroon}, {144, 50, clLime}, {145, 35, clMaroon}, {146, 35, clLime}},
     {{139, 72, "99999100"}}},
    // 2^24 + 1, the first makespan a float cannot hold, rounds to 2^24 and
    // would give 120 exactly; the quotient rounds down and the bar ends a
    // pixel short.
    {"FirstMakespanAFloatCannotHoldRoundsTheScaleOnce",
     {{{0, 0, 16777217}}}, 1, 16777217, 160, 90,
     {{144, 50, clMaroon}, {145, 50, clLime}, {144, 35, clMaroon}, {145, 35, clLime}},
     {{138, 72, "16777217"}}},
    // 2^24 itself is exact in a float: the bar ends at W + 25.
    {"MakespanTwoToThe24EndsTheBarAtTheFrame",
     {{{0, 0, 16777216}}}, 1, 16777216, 160, 90,
     {{145, 50, clMaroon}, {144, 50, clLime}, {146, 35, clLime}},
     {{139, 72, "16777216"}}},
    // sy 20: the part label's box reaches down over the row line; the bar,
    // drawn after it, crosses it.
    {"LabelBoxCoversTheRowLineAndTheBarCrossesIt",
     {{{0, 0, 10}}}, 1, 10, 140, 40,
     {{72, 20, clMaroon}, {73, 20, clLime}, {78, 20, clLime}, {79, 20, clMaroon},
      {75, 10, clMaroon}, {125, 20, clLime}, {124, 20, clMaroon}},
     {{119, 22, "10"}}},
    {"NoMachineInUseGivesLimeAndTheAxisOnly",
     {}, 0, 1, 120, 100,
     {{25, 10, clMaroon}, {25, 79, clMaroon}, {25, 80, clLime}, {26, 80, clLime},
      {5, 70, clLime}},
     {},
     70},
    {"NegativeImageSizeGivesAnEmptyBitmap", kWorkedSchedule, 2, 10, -10, -5, {}, {}, 0},
};

class ChartCaseTest : public ChartTest, public testing::WithParamInterface<ChartCase> {};

TEST_P(ChartCaseTest, DrawsThePixelsThatShowTheCase)
{
    const ChartCase& c = GetParam();
    for (size_t m = 0; m < c.machines.size(); ++m)
        for (const Op& op : c.machines[m])
            AppendOperation(int(m), op.Part, op.Start, op.Finish);
    MachineCount = c.machineCount;
    Makespan = c.makespan;

    const TBitmap& chart = Paint(c.width, c.height);

    ASSERT_EQ(chart.Width(), std::max(c.width, 0));
    ASSERT_EQ(chart.Height(), std::max(c.height, 0));
    for (const Probe& p : c.probes)
        ExpectPixel(chart, p.x, p.y, p.colour);
    for (const Label& l : c.labels)
        ExpectText(chart, l.x, l.y, l.text);
    if (c.maroon >= 0) {
        EXPECT_EQ(CountOf(chart, clMaroon), c.maroon);
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, ChartCaseTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ChartCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
