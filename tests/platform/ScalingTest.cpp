// The scale the X11 display picks from the desktop's Xft.dpi, and the
// nearest-neighbour enlargement its blit and icon use.
#include <gtest/gtest.h>

#include <vector>

#include "platform/fltk/Scaling.h"

namespace {

TEST(ScaleForDpiTest, PicksTheWholeNumberNearestToDpiOver96FromDoubleDensityOn)
{
    struct {
        const char* Dpi;
        int Scale;
    } const cases[] = {
        {nullptr, 1},  {"96", 1},     {"120", 1},   {"143", 1},    {"143.9", 1}, {"144", 2},
        {"192", 2},    {"239.9", 2},  {"240", 3},   {"288", 3},    {" 288\t", 3}, {"336", 4},
        {"400", 4},    {"100000", 4}, {"", 1},      {"high", 1},   {"192dpi", 1}, {"0x100", 1},
        {"-192", 1},   {"inf", 1},    {"nan", 1},   {"1e3", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.Dpi), c.Scale) << "Xft.dpi " << (c.Dpi ? c.Dpi : "absent");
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
    TBitmap bitmap;
    bitmap.SetSize(2, 2);
    bitmap.ScanLine(0)[0] = PixelOf(RGBColor(1, 2, 3));
    bitmap.ScanLine(0)[1] = PixelOf(RGBColor(4, 5, 6));
    bitmap.ScanLine(1)[0] = PixelOf(RGBColor(7, 8, 9));
    bitmap.ScanLine(1)[1] = PixelOf(RGBColor(10, 11, 12));
    struct {
        TRect Area;
        std::vector<uint32_t> Pixels;
    } const cases[] = {
        {{0, 1, 3, 4},
         {0x010203, 0x010203, 0x040506,  //
          0x070809, 0x070809, 0x0A0B0C,  //
          0x070809, 0x070809, 0x0A0B0C}},
        {{1, 0, 4, 2}, {0x010203, 0x040506, 0x040506, 0x010203, 0x040506, 0x040506}},
        {{3, 3, 4, 4}, {0x0A0B0C}},
    };
    for (const auto& c : cases) {
        std::vector<TPixel> out(c.Pixels.size() + 1, TPixel(0));
        ScaleRect(bitmap, 2, c.Area, out.data());
        std::vector<uint32_t> values;
        for (size_t i = 0; i + 1 < out.size(); ++i)
            values.push_back(uint32_t(out[i]));
        EXPECT_EQ(values, c.Pixels) << "from " << c.Area.Left << "," << c.Area.Top;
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
