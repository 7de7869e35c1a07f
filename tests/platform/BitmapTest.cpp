#include <gtest/gtest.h>

#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

TEST(BitmapTest, ResizingKeepsTheOverlapAndWhitensNewPixels)
{
    TBitmap bitmap;
    bitmap.SetSize(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap.ScanLine(y)[x] = PixelOf(RGBColor(uint8_t(x), uint8_t(y), 7));

    bitmap.SetHeight(5);  // rows added at the bottom
    bitmap.SetWidth(2);   // columns cut on the right
    bitmap.SetWidth(3);

    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            TColor expected = (x < 2 && y < 3) ? RGBColor(uint8_t(x), uint8_t(y), 7) : clWhite;
            EXPECT_EQ(bitmap.Pixel(x, y), expected) << x << "," << y;
        }
}

TEST(BitmapTest, NegativeSizesCountAsZero)
{
    TBitmap bitmap;
    bitmap.SetSize(5, 5);
    bitmap.SetWidth(-3);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 5);
    bitmap.SetSize(4, -1);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 0);
}

TEST(ImageTest, CanvasGivesAnImageWithoutPictureABitmapOfItsOwnSize)
{
    TImage image;
    image.SetBounds(3, 4, 30, 20);
    EXPECT_FALSE(image.Picture()->HasBitmap());

    TCanvas* canvas = image.Canvas();

    ASSERT_TRUE(image.Picture()->HasBitmap());
    TBitmap* bitmap = image.Picture()->Bitmap();
    EXPECT_EQ(canvas, bitmap->Canvas());
    EXPECT_EQ(bitmap->Width(), 30);
    EXPECT_EQ(bitmap->Height(), 20);

    // Once there is a picture the image leaves its size alone.
    image.SetBounds(0, 0, 50, 60);
    EXPECT_EQ(image.Canvas(), canvas);
    EXPECT_EQ(bitmap->Width(), 30);
    EXPECT_EQ(bitmap->Height(), 20);
}

TEST(ImageTest, PictureBitmapStartsEmpty)
{
    TImage image;
    image.SetBounds(0, 0, 30, 20);
    TBitmap* bitmap = image.Picture()->Bitmap();
    EXPECT_EQ(bitmap->Width(), 0);
    EXPECT_EQ(bitmap->Height(), 0);
    image.Canvas();
    EXPECT_EQ(bitmap->Width(), 0);  // a picture already there is kept as it is
}

}  // namespace
