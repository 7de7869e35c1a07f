// The PNG writer: the bytes of its rows, which come from pixels stored in
// the display's order and must leave as red, green, blue.
#include <gtest/gtest.h>

#include <string>

#include "platform/Graphics.h"
#include "platform/PngImage.h"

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

    std::string png = PngBytes(2, 2, bitmap.Pitch(), bitmap.ScanLine(0));

    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 12), std::string("IHDR\0\0\0\2\0\0\0\2", 12));
    // Stored without compression: each row its filter byte, then the pixels.
    const std::string rows("\0\1\2\3\4\5\6\0\7\x08\x09\x0A\x0B\x0C", 14);
    EXPECT_NE(png.find(rows), std::string::npos);
}

TEST(PngImageTest, NoPixelNoFile) { EXPECT_EQ(PngBytes(0, 3, 0, nullptr), ""); }

}  // namespace
