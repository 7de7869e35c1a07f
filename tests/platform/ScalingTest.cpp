// The scale the X11 display picks from the desktop's Xft.dpi and the screen's
// work area, and the nearest-neighbour enlargement its blit and icon use.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fltk/Scaling.h"
#include "tests/support/TempFolder.h"

namespace {

// As Xft reads the value: whatever number its start spells, in any of the
// forms strtod takes.
TEST(ScaleForDpiTest, PicksTheWholeNumberNearestToDpiOver96FromDoubleDensityOn)
{
    struct {
        const char* Dpi;
        int Scale;
    } const cases[] = {
        {nullptr, 1},  {"96", 1},      {"120", 1},     {"143", 1},     {"143.9", 1},  {"144", 2},
        {"192", 2},    {"239.9", 2},   {"240", 3},     {"288", 3},     {"336", 4},    {"400", 4},
        {"100000", 4}, {"", 1},        {"high", 1},    {"-192", 1},    {"nan", 1},    {" 288\t", 3},
        {"1.92e2", 2}, {"+192", 2},    {"192dpi", 2},  {"\n\t192", 2}, {"192.5.3", 2}, {"0x100", 3},
        {".24e3", 3},  {"1e3", 4},     {"inf", 4},     {"dpi192", 1},  {"+-192", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.Dpi), c.Scale) << "Xft.dpi " << (c.Dpi ? c.Dpi : "absent");
}

// A program may run under a locale that writes 1,5; Xft.dpi is read as in C.
TEST(ScaleForDpiTest, ReadsTheValueAsInCWhateverTheProcesssLocale)
{
    TempFolder folder;
    std::string command = "localedef -i de_DE -f ISO-8859-1 '" + (folder.Path() / "de_DE").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    setenv("LOCPATH", folder.Path().c_str(), 1);
    ASSERT_NE(setlocale(LC_NUMERIC, "de_DE"), nullptr);
    double comma = std::strtod("1,5", nullptr);

    int scale = ScaleForDpi("1.5e2");

    setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    ASSERT_EQ(comma, 1.5) << "the locale writes 1,5";
    EXPECT_EQ(scale, 2);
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
