// The scale both displays pick from the screen's density and work area, the
// window's place and size at it, and the nearest-neighbour enlargement their
// paint and icons use.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Scaling.h"

namespace {

TEST(ScaleForDpiTest, PicksTheWholeNumberNearestToDpiOver96FromDoubleDensityOn)
{
    struct {
        double Dpi;
        int Scale;
    } const cases[] = {
        {96, 1},  {120, 1}, {143, 1},   {143.9, 1}, {144, 2},        {192, 2},  {239.9, 2},
        {240, 3}, {288, 3}, {336, 4},   {400, 4},   {100000, 4},     {-192, 1}, {0, 1},
        {NAN, 1}, {1, 1},   {INFINITY, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.Dpi), c.Scale) << c.Dpi << " dpi";
}

TEST(FitScaleTest, KeepsKTimesTheWindowInsideTheWorkArea)
{
    struct {
        int Density;
        int WorkWidth, WorkHeight;
        int Scale;
    } const cases[] = {
        {3, 2560, 1600, 2},  // 240 dpi: three times 866 is 2598
        {3, 3840, 2160, 3}, {4, 3840, 2160, 4}, {4, 3840, 1900, 3},
        {2, 1920, 1080, 2}, {2, 1732, 982, 2},  // exactly twice the window
        {2, 1731, 982, 1},  {2, 1920, 981, 1},  // a panel takes a row
        {3, 1600, 1000, 1}, {3, 1800, 1100, 2},
        {2, 800, 600, 1},   {1, 800, 600, 1},   // too small even once: never below 1
        {1, 3840, 2160, 1}, {2, 0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitScale(c.Density, 866, 491, c.WorkWidth, c.WorkHeight), c.Scale)
            << "k " << c.Density << " on " << c.WorkWidth << " x " << c.WorkHeight;
}

// 866 x 491 at k = 2 from (526, 558) reaches past a screen of 1800 x 1100.
TEST(PlaceInWorkAreaTest, MovesTheWindowTheLeastDistanceIntoTheWorkArea)
{
    struct {
        TRect Window;
        TRect WorkArea;
        TRect Placed;
    } const cases[] = {
        {{526, 558, 2258, 1540}, {0, 0, 3840, 2160}, {526, 558, 2258, 1540}},  // fits: stays
        {{526, 558, 2258, 1540}, {0, 0, 1800, 1100}, {68, 118, 1800, 1100}},
        {{526, 558, 2258, 1540}, {0, 0, 2258, 1540}, {526, 558, 2258, 1540}},  // exactly
        {{526, 558, 2258, 1540}, {0, 0, 2257, 1540}, {525, 558, 2257, 1540}},
        {{263, 279, 1129, 770}, {0, 0, 1920, 700}, {263, 209, 1129, 700}},  // a panel below
        {{263, 279, 1129, 770}, {400, 300, 1920, 1080}, {400, 300, 1266, 791}},  // panels left, top
        {{-50, -20, 816, 471}, {0, 0, 1920, 1080}, {0, 0, 866, 491}},
        {{263, 279, 1129, 770}, {1920, 0, 3840, 1080}, {1920, 279, 2786, 770}},  // another monitor
        {{263, 279, 1129, 770}, {0, 0, 800, 600}, {0, 109, 866, 600}},  // too wide: its left edge in
        {{263, 279, 1129, 770}, {100, 50, 700, 400}, {100, 50, 966, 541}},
    };
    for (const auto& c : cases) {
        TRect placed = PlaceInWorkArea(c.Window, c.WorkArea);
        EXPECT_EQ((std::vector<int>{placed.Left, placed.Top, placed.Right, placed.Bottom}),
                  (std::vector<int>{c.Placed.Left, c.Placed.Top, c.Placed.Right, c.Placed.Bottom}))
            << "window at " << c.Window.Left << "," << c.Window.Top << " in a work area to "
            << c.WorkArea.Right << "," << c.WorkArea.Bottom;
    }
}

// Moving to a screen of another density keeps the logical client area, each
// of its pixels now newK x newK, in the frame of that density.
TEST(DpiScaledSizeTest, KeepsTheLogicalClientAreaInTheNewFrame)
{
    struct {
        TSize Client;
        int OldK, NewK;
        TSize NewFrame;
        TSize Outer;
    } const cases[] = {
        {{858, 464}, 1, 2, {16, 54}, {1732, 982}},
        {{1716, 928}, 2, 1, {8, 27}, {866, 491}},
        {{1716, 928}, 2, 3, {24, 81}, {2598, 1473}},
        {{1717, 929}, 2, 3, {24, 81}, {2601, 1476}},  // a part of a pixel counts as one
        {{601, 301}, 3, 2, {16, 54}, {418, 256}},
        {{858, 464}, 1, 1, {10, 34}, {868, 498}},     // 96 to 120 dpi: k stays, the frame grows
        {{1, 1}, 4, 1, {8, 27}, {9, 28}},
        {{0, 0}, 2, 3, {24, 81}, {24, 81}},           // minimised
    };
    for (const auto& c : cases) {
        TSize outer = DpiScaledSize(c.Client, c.OldK, c.NewK, c.NewFrame);
        EXPECT_EQ(outer.cx, c.Outer.cx) << c.Client.cx << " wide from k " << c.OldK << " to " << c.NewK;
        EXPECT_EQ(outer.cy, c.Outer.cy) << c.Client.cy << " high from k " << c.OldK << " to " << c.NewK;
    }
}

TEST(ScaleRowTest, RepeatsEachPixelKTimesForAnyStretchOfTheRow)
{
    const std::vector<TPixel> row = {TPixel(10), TPixel(20), TPixel(30), TPixel(40)};
    for (int k = 1; k <= 5; ++k)
        for (int x = 0; x < 4 * k; ++x)
            for (int width = 0; x + width <= 4 * k; ++width) {
                std::vector<TPixel> out(size_t(width) + 1, TPixel(0));
                ScaleRow(row.data(), k, x, width, out.data());
                for (int i = 0; i < width; ++i)
                    ASSERT_EQ(out[size_t(i)], row[size_t((x + i) / k)])
                        << "k " << k << ", from " << x << ", pixel " << i;
                ASSERT_EQ(out.back(), TPixel(0)) << "past the end: k " << k << ", from " << x;
            }
}

// Rectangles that start halfway through a bitmap pixel, down and across,
// cut short on the right; the pixels come out in the bitmap's own order.
TEST(ScaleRectTest, EnlargesTheRectangleRowAfterRow)
{
    const TPixel a = PixelOf(RGBColor(1, 2, 3)), b = PixelOf(RGBColor(4, 5, 6));
    const TPixel c = PixelOf(RGBColor(7, 8, 9)), d = PixelOf(RGBColor(10, 11, 12));
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.ScanLine(0)[0] = a;
    bitmap.ScanLine(0)[1] = b;
    bitmap.ScanLine(1)[0] = c;
    bitmap.ScanLine(1)[1] = d;
    struct {
        TRect Area;
        std::vector<TPixel> Pixels;
    } const cases[] = {
        {{0, 1, 3, 4},
         {a, a, b,  //
          c, c, d,  //
          c, c, d}},
        {{1, 0, 4, 2}, {a, b, b, a, b, b}},
        {{3, 3, 4, 4}, {d}},
    };
    for (const auto& test : cases) {
        std::vector<TPixel> out(test.Pixels.size() + 1, TPixel(0));
        ScaleRect(bitmap, 2, test.Area, out.data());
        EXPECT_EQ(std::vector<TPixel>(out.begin(), out.end() - 1), test.Pixels)
            << "from " << test.Area.Left << "," << test.Area.Top;
        EXPECT_EQ(out.back(), TPixel(0)) << "past the end";
    }
}

TEST(ScaleIconTest, MakesEveryPixelASquare)
{
    TIcon icon;
    icon.Width = 2;
    icon.Height = 2;
    icon.Pixels = {clRed, clLime, clYellow, clBlack};

    TIcon scaled = ScaleIcon(icon, 2);

    ASSERT_EQ(scaled.Width, 4);
    ASSERT_EQ(scaled.Height, 4);
    EXPECT_EQ(scaled.Pixels, (std::vector<TColor>{clRed, clRed, clLime, clLime,      //
                                                   clRed, clRed, clLime, clLime,      //
                                                   clYellow, clYellow, clBlack, clBlack,  //
                                                   clYellow, clYellow, clBlack, clBlack}));
}

}  // namespace
