// The web page's picture of a form: each of the form's pixels a k x k square
// of the canvas, cut at its edges, in the canvas's byte order.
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

// The bytes R, G, B, A of a colour as one little-endian word.
TCanvasPixel Expected(TColor c) { return 0xFF000000u | uint32_t(BlueOf(c)) << 16 | GreenOf(c) << 8 | RedOf(c); }

// A colour of its own for every pixel of the image.
TColor ImageColor(int x, int y) { return RGBColor(uint8_t(10 + x), uint8_t(100 + y), uint8_t(200 + x * y)); }

struct FrameCase {
    const char* name;
    int k;
    int width, height;  // the canvas's
    bool withImage;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) { return os << c.name; }

const FrameCase kCases[] = {
    {"SameSizeAtOne", 1, ImageWidth, ImageHeight, true},
    {"CutAtTwo", 2, ImageWidth * 2 - 1, ImageHeight * 2 - 1, true},
    {"CutAtThree", 3, ImageWidth * 3 - 2, ImageHeight * 3 - 1, true},
    {"LargerThanTheImageAtTwo", 2, ImageWidth * 2 + 3, ImageHeight * 2 + 1, true},
    {"NoImageAtFour", 4, 7, 9, false},
};

class ComposeFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(ComposeFrameTest, EnlargesTheFormCutToTheCanvas)
{
    const FrameCase& c = GetParam();
    TForm form(nullptr);
    form.Color = FormColor;
    if (c.withImage) {
        TImage* image = form.InsertControl(std::make_unique<TImage>());
        image->SetBounds(0, 0, ImageWidth, ImageHeight);
        TBitmap& bitmap = *image->Picture()->Bitmap();
        bitmap.SetSize(ImageWidth, ImageHeight);
        for (int y = 0; y < ImageHeight; ++y)
            for (int x = 0; x < ImageWidth; ++x)
                bitmap.ScanLine(y)[x] = PixelOf(ImageColor(x, y));
    }
    // A frame kept from a larger canvas, full of what it showed then.
    std::vector<TCanvasPixel> frame(size_t(c.width * c.height + 50), 0x12345678u);
    ComposeFrame(form, c.k, c.width, c.height, frame);

    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            bool onImage = c.withImage && x / c.k < ImageWidth && y / c.k < ImageHeight;
            TColor color = onImage ? ImageColor(x / c.k, y / c.k) : FormColor;
            ASSERT_EQ(frame[size_t(y * c.width + x)], Expected(color)) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Frame, ComposeFrameTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComposeFrameTest, GrowsAFrameTooSmall)
{
    TForm form(nullptr);
    form.Color = FormColor;
    std::vector<TCanvasPixel> frame;
    ComposeFrame(form, 2, 6, 4, frame);
    ASSERT_GE(frame.size(), 24u);
    EXPECT_EQ(frame[23], Expected(FormColor));
}

}  // namespace
