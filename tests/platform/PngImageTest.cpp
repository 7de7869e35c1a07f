// The PNG writer: the bytes of its rows, which come from pixels stored in
// the display's order and must leave as red, green, blue, deflated.
#include <gtest/gtest.h>

#include <cstdint>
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

TEST(PngImageTest, NoPixelNoFile)
{
    EXPECT_EQ(PngBytes(0, 3, 0, nullptr), "");
}

}  // namespace
