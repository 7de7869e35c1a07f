// The web page's picture of a form: each of the form's pixels a k x k square
// of the canvas, cut at its edges; at k = 1 the bitmap of an image that
// covers the canvas is the picture as it stands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/web/CanvasFrame.h"

namespace {

constexpr int ImageWidth = 5;
constexpr int ImageHeight = 3;
constexpr TColor FormColor = RGBColor(240, 230, 220);

// A colour of its own for every pixel of every image (up to 7 x 4 pixels).
TColor ImageColor(int image, int x, int y)
{
    return RGBColor(uint8_t(10 + x), uint8_t(100 + y), uint8_t(200 + x * y + 20 * image));
}

// An image's place on the form and its bitmap's size.
struct TImagePlace {
    int Left, Top, Width, Height;
    int BitmapWidth, BitmapHeight;
};

// The form's next image, the index-th, each pixel its ImageColor.
TImage* AddImage(TForm& form, const TImagePlace& place, int index)
{
    TImage* image = form.InsertControl(std::make_unique<TImage>());
    image->SetBounds(place.Left, place.Top, place.Width, place.Height);
    TBitmap& bitmap = *image->Picture()->Bitmap();
    bitmap.SetSize(place.BitmapWidth, place.BitmapHeight);
    for (int y = 0; y < place.BitmapHeight; ++y)
        for (int x = 0; x < place.BitmapWidth; ++x)
            bitmap.ScanLine(y)[x] = PixelOf(ImageColor(index, x, y));
    return image;
}

const TImagePlace Filling = {0, 0, ImageWidth, ImageHeight, ImageWidth, ImageHeight};

struct TFrameCase {
    const char* Name;
    int K;
    int Width, Height;  // the canvas's
    bool WithImage;
};

std::ostream& operator<<(std::ostream& os, const TFrameCase& c) { return os << c.Name; }

const TFrameCase FrameCases[] = {
    {"SameSizeAtOne", 1, ImageWidth, ImageHeight, true},
    {"CutAtTwo", 2, ImageWidth * 2 - 1, ImageHeight * 2 - 1, true},
    {"CutAtThree", 3, ImageWidth * 3 - 2, ImageHeight * 3 - 1, true},
    {"LargerThanTheImageAtTwo", 2, ImageWidth * 2 + 3, ImageHeight * 2 + 1, true},
    {"NoImageAtFour", 4, 7, 9, false},
};

class ComposeFrameTest : public testing::TestWithParam<TFrameCase> {};

TEST_P(ComposeFrameTest, EnlargesTheFormCutToTheCanvas)
{
    const TFrameCase& c = GetParam();
    TForm form(nullptr);
    form.Color = FormColor;
    if (c.WithImage)
        AddImage(form, Filling, 0);
    // A frame kept from a larger canvas, full of what it showed then.
    std::vector<TPixel> frame(size_t(c.Width * c.Height + 50), TPixel(0x12345678u));
    ComposeFrame(form, c.K, c.Width, c.Height, frame);

    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            bool onImage = c.WithImage && x / c.K < ImageWidth && y / c.K < ImageHeight;
            TColor color = onImage ? ImageColor(0, x / c.K, y / c.K) : FormColor;
            ASSERT_EQ(frame[size_t(y * c.Width + x)], PixelOf(color)) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Frame, ComposeFrameTest, testing::ValuesIn(FrameCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ComposeFrameTest, GrowsAFrameTooSmall)
{
    TForm form(nullptr);
    form.Color = FormColor;
    std::vector<TPixel> frame;
    ComposeFrame(form, 2, 6, 4, frame);
    ASSERT_GE(frame.size(), 24u);
    EXPECT_EQ(frame[23], PixelOf(FormColor));
}

struct TWholeCase {
    const char* Name;
    int K;
    int Width, Height;  // the canvas's
    std::vector<TImagePlace> Images;
    int Whole;  // the image whose bitmap is the picture, or -1
};

std::ostream& operator<<(std::ostream& os, const TWholeCase& c) { return os << c.Name; }

const TWholeCase WholeCases[] = {
    {"OneImageFillingTheCanvas", 1, 5, 3, {Filling}, 0},
    {"CanvasSmallerThanTheImage", 1, 4, 2, {Filling}, 0},
    {"ImageLeftAndAboveTheCorner", 1, 5, 3, {{-2, -1, 7, 4, 7, 4}}, 0},
    {"CoveringImageOnTopOfASmallOne", 1, 5, 3, {{1, 1, 2, 1, 2, 1}, Filling}, 1},
    {"ImageOffTheCanvasOnTop", 1, 5, 3, {Filling, {10, 10, 2, 2, 2, 2}}, 0},
    {"AtTwo", 2, 10, 6, {Filling}, -1},
    {"CanvasWiderThanTheImage", 1, 6, 3, {Filling}, -1},
    {"BitmapSmallerThanTheImage", 1, 5, 3, {{0, 0, 5, 3, 4, 3}}, -1},
    {"ImageBelowTheCorner", 1, 5, 3, {{0, 1, 5, 3, 5, 3}}, -1},
    {"SmallImageOnTop", 1, 5, 3, {Filling, {1, 1, 2, 1, 2, 1}}, -1},
    {"NoImage", 1, 5, 3, {}, -1},
};

class WholeFramePlacementTest : public testing::TestWithParam<TWholeCase> {};

// The bitmap's pixels put as they are must be the very picture composed.
TEST_P(WholeFramePlacementTest, IsTheComposedPictureAsItStands)
{
    const TWholeCase& c = GetParam();
    TForm form(nullptr);
    form.Color = FormColor;
    std::vector<TImage*> images;
    for (size_t i = 0; i < c.Images.size(); ++i)
        images.push_back(AddImage(form, c.Images[i], int(i)));

    TImagePlacement whole = WholeFramePlacement(form, c.K, c.Width, c.Height);
    if (c.Whole < 0) {
        EXPECT_TRUE(IsEmpty(whole.Area));
        return;
    }
    ASSERT_EQ(whole.Bitmap, images[size_t(c.Whole)]->Picture()->Bitmap());
    ASSERT_EQ(WidthOf(whole.Source), c.Width);
    ASSERT_EQ(HeightOf(whole.Source), c.Height);
    std::vector<TPixel> frame;
    ComposeFrame(form, c.K, c.Width, c.Height, frame);
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x)
            ASSERT_EQ(whole.Bitmap->ScanLine(whole.Source.Top + y)[whole.Source.Left + x],
                      frame[size_t(y * c.Width + x)])
                << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Whole, WholeFramePlacementTest, testing::ValuesIn(WholeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
