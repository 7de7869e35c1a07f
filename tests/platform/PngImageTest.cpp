// The PNG writer: the bytes of its rows, which come from pixels stored in
// the display's order and must leave as red, green, blue, deflated.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/PngImage.h"
#include "tests/support/PngReader.h"

namespace {

TEST(PngImageTest, RowsLeaveAsRedGreenBlueCutToTheWidth)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 2);
    bitmap.SetSize(2, 2);  // rows stay 5 pixels apart
    bitmap.ScanLine(0)[0] = PixelOf(RGBColor(1, 2, 3));
    bitmap.ScanLine(0)[1] = PixelOf(RGBColor(4, 5, 6));
    bitmap.ScanLine(1)[0] = PixelOf(RGBColor(7, 8, 9));
    bitmap.ScanLine(1)[1] = PixelOf(RGBColor(10, 11, 12));

    TPngRows read = ReadPngRows(PngBytes(2, 2, bitmap.Pitch(), bitmap.ScanLine(0)));

    EXPECT_EQ(read.Width, 2);
    EXPECT_EQ(read.Height, 2);
    // Each row its filter byte (none), then the pixels.
    EXPECT_EQ(read.Rows, std::string("\0\1\2\3\4\5\6\0\7\x08\x09\x0A\x0B\x0C", 14));
}

// An icon's large, plain areas take a small part of their raw size.
TEST(PngImageTest, PlainAreasAreDeflated)
{
    TBitmap bitmap;
    bitmap.SetSize(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            bitmap.ScanLine(y)[x] = PixelOf(x < 128 ? RGBColor(0, 128, 0) : RGBColor(255, 255, 0));

    std::string png = PngBytes(256, 256, bitmap.Pitch(), bitmap.ScanLine(0));

    TPngRows read = ReadPngRows(png);
    ASSERT_EQ(read.Rows.size(), 256u * (1 + 3 * 256));
    EXPECT_EQ(read.Rows.substr(1, 3), std::string("\0\x80\0", 3));
    EXPECT_EQ(read.Rows.substr(1 + 3 * 255, 3), std::string("\xFF\xFF\0", 3));
    EXPECT_LT(png.size(), read.Rows.size() / 50);
}

// A document sizes a picture by its density: 96 dots per inch for each k.
struct DensityCase {
    int dotsPerInch;
    uint32_t pixelsPerMetre;
};

std::ostream& operator<<(std::ostream& os, const DensityCase& c) { return os << c.dotsPerInch << " dpi"; }

class PngDensityTest : public testing::TestWithParam<DensityCase> {};

TEST_P(PngDensityTest, TellsTheDotsPerInchInPixelsPerMetre)
{
    const DensityCase& c = GetParam();
    TPixel pixels[2] = {PixelOf(RGBColor(1, 2, 3)), PixelOf(RGBColor(4, 5, 6))};

    TPngRows read = ReadPngRows(PngBytes(2, 1, 2, pixels, c.dotsPerInch));

    ASSERT_TRUE(read.HasDensity);
    EXPECT_EQ(read.PixelsPerUnitX, c.pixelsPerMetre);
    EXPECT_EQ(read.PixelsPerUnitY, c.pixelsPerMetre);
    EXPECT_EQ(read.Unit, 1) << "the metre";
    EXPECT_EQ(read.Rows, std::string("\0\1\2\3\4\5\6", 7));
}

// 96 x 2, 3 and 4; 3779.53, 7559.06, 11338.58 and 15118.11 rounded.
INSTANTIATE_TEST_SUITE_P(Png, PngDensityTest,
                         testing::Values(DensityCase{96, 3780}, DensityCase{192, 7559}, DensityCase{288, 11339},
                                         DensityCase{384, 15118}));

TEST(PngImageTest, NoDensityNoChunk)
{
    TPixel pixel = PixelOf(RGBColor(1, 2, 3));
    EXPECT_FALSE(ReadPngRows(PngBytes(1, 1, 1, &pixel)).HasDensity);
}

TEST(PngImageTest, NoPixelNoFile)
{
    EXPECT_EQ(PngBytes(0, 3, 0, nullptr), "");
}

}  // namespace
