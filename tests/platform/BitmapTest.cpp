#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

namespace {

// What a bitmap should hold: its colours row by row.
using Picture = std::vector<std::vector<TColor>>;

// Gives every pixel a colour of its own, so that one left over from an
// earlier size would show; returns the picture.
Picture PaintDistinct(TBitmap& bitmap, int seed)
{
    Picture picture(size_t(bitmap.Height()), std::vector<TColor>(size_t(bitmap.Width())));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            TColor c = RGBColor(uint8_t(seed), uint8_t(x), uint8_t(y));
            bitmap.ScanLine(y)[x] = PixelOf(c);
            picture[size_t(y)][size_t(x)] = c;
        }
    return picture;
}

// The picture at another size, as resizing a bitmap leaves it.
Picture Resized(const Picture& picture, int width, int height)
{
    Picture resized(size_t(height), std::vector<TColor>(size_t(width), clWhite));
    for (size_t y = 0; y < std::min(picture.size(), resized.size()); ++y)
        for (size_t x = 0; x < std::min(picture[y].size(), size_t(width)); ++x)
            resized[y][x] = picture[y][x];
    return resized;
}

void ExpectPicture(const TBitmap& bitmap, const Picture& picture)
{
    ASSERT_EQ(bitmap.Height(), int(picture.size()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        ASSERT_EQ(bitmap.Width(), int(picture[size_t(y)].size()));
        for (int x = 0; x < bitmap.Width(); ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), picture[size_t(y)][size_t(x)]) << x << "," << y;
    }
}

bool Inside(const TBitmap& bitmap, const std::vector<TPixel>& memory)
{
    return bitmap.ScanLine(0) >= memory.data() && bitmap.ScanLine(0) < memory.data() + memory.size();
}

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

// Narrower, wider than ever, shorter, taller, empty and back: the rows are
// kept where they lie while they fit, moved apart where they lie when they
// are wider than ever but fit the memory, or moved into more; no pixel of an
// earlier size leaks.
TEST(BitmapTest, EveryResizeKeepsTheOverlapAndWhitensTheRest)
{
    const TPoint sizes[] = {{2, 12}, {4, 5}, {5, 6}, {7, 6}, {3, 2}, {3, 8}, {1, 7},
                            {7, 7}, {0, 3}, {5, 0}, {5, 5}, {9, 3}, {3, 6}};
    TBitmap bitmap;
    int seed = 0;
    for (TPoint size : sizes) {
        Picture before = PaintDistinct(bitmap, ++seed);
        bitmap.SetSize(size.X, size.Y);
        SCOPED_TRACE(testing::Message() << "to " << size.X << " x " << size.Y);
        EXPECT_GE(bitmap.Pitch(), bitmap.Width());
        ExpectPicture(bitmap, Resized(before, size.X, size.Y));
    }
}

// A fill after a resize, as a chart's background: where it lies the
// brush, elsewhere the pixels as resizing left them. A fill of it all makes
// the new pixels' whitening needless, and one of a part must not skip it.
TEST(BitmapTest, AFillAfterAResizeLeavesTheRestAsResizingLeftIt)
{
    struct Case {
        const char* What;
        TPoint First, Then;  // the sizes, one after the other
        TRect Filled;
    };
    const Case cases[] = {
        {"taller, then wider, filled whole", {3, 2}, {6, 5}, {0, 0, 6, 5}},
        {"filled past every edge", {3, 2}, {6, 5}, {-2, -3, 9, 9}},
        {"filled but its last column", {3, 2}, {6, 5}, {0, 0, 5, 5}},
        {"filled but its last row", {3, 2}, {6, 5}, {0, 0, 6, 4}},
        {"filled in the kept part alone", {3, 2}, {6, 5}, {0, 0, 3, 2}},
        {"narrower then taller, a new row filled", {2, 5}, {2, 7}, {0, 6, 2, 7}},
        {"filled whole, nothing new", {4, 4}, {4, 4}, {0, 0, 4, 4}},
    };
    const TPixel brush = PixelOf(clLime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TBitmap bitmap;
        bitmap.SetSize(4, 4);
        Picture picture = PaintDistinct(bitmap, 3);
        bitmap.SetSize(c.First.X, c.First.Y);
        bitmap.SetSize(c.Then.X, c.Then.Y);
        picture = Resized(Resized(picture, c.First.X, c.First.Y), c.Then.X, c.Then.Y);
        bitmap.Fill(c.Filled, brush);
        for (int y = std::max(c.Filled.Top, 0); y < std::min(c.Filled.Bottom, c.Then.Y); ++y)
            for (int x = std::max(c.Filled.Left, 0); x < std::min(c.Filled.Right, c.Then.X); ++x)
                picture[size_t(y)][size_t(x)] = clLime;
        ExpectPicture(bitmap, picture);
    }
}

TEST(BitmapTest, LentMemoryHoldsThePixelsWhileTheyFit)
{
    TBitmap bitmap;
    bitmap.SetSize(3, 2);
    Picture picture = PaintDistinct(bitmap, 1);
    std::vector<TPixel> memory(12);

    bitmap.LendMemory(memory.data(), memory.size());
    EXPECT_EQ(bitmap.ScanLine(0), memory.data());
    ExpectPicture(bitmap, picture);

    bitmap.SetSize(4, 3);  // twelve pixels: still there
    EXPECT_EQ(bitmap.ScanLine(0), memory.data());
    picture = Resized(picture, 4, 3);
    ExpectPicture(bitmap, picture);

    bitmap.SetSize(5, 3);  // fifteen: back in the bitmap's own memory
    EXPECT_FALSE(Inside(bitmap, memory));
    std::fill(memory.begin(), memory.end(), TPixel(0x123456));
    picture = Resized(picture, 5, 3);
    ExpectPicture(bitmap, picture);

    bitmap.LendMemory(memory.data(), memory.size());  // too little room
    EXPECT_FALSE(Inside(bitmap, memory));

    bitmap.SetSize(2, 2);  // rows 5 pixels apart: 10 pixels
    bitmap.LendMemory(memory.data(), memory.size());
    EXPECT_EQ(bitmap.ScanLine(0), memory.data());
    bitmap.LendMemory(nullptr, 0);
    EXPECT_FALSE(Inside(bitmap, memory));
    std::fill(memory.begin(), memory.end(), TPixel(0x654321));
    ExpectPicture(bitmap, Resized(picture, 2, 2));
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
