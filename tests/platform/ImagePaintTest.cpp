// The Windows paint of an image's bitmap into a window's device context:
// exactly the dirty part of the image, pixel for pixel or each pixel k x k,
// wherever the image lies and however far apart its bitmap's rows are.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ExtCtrls.h"
#include "platform/win32/ImagePaint.h"
#include "platform/win32/WinApi.h"

namespace {

constexpr int DcWidth = 40;
constexpr int DcHeight = 30;
constexpr uint32_t Untouched = 0x00ABCDEF;

// A memory device context on a top-down 32-bit DIB section.
class TTestDc {
public:
    TTestDc()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = DcWidth;
        info.bmiHeader.biHeight = -DcHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        pixels_ = static_cast<uint32_t*>(bits);
        old_ = SelectObject(dc_, bitmap_);
    }
    ~TTestDc()
    {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC Dc() const { return dc_; }
    uint32_t& At(int x, int y) { return pixels_[y * DcWidth + x]; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    uint32_t* pixels_ = nullptr;
};

TEST(ImagePaintTest, PaintsExactlyTheDirtyPartOfTheImageAtEveryScale)
{
    TImage image;
    image.SetBounds(3, 2, 9, 7);
    TBitmap& bitmap = *image.Picture()->Bitmap();
    bitmap.SetSize(12, 9);
    bitmap.SetSize(9, 7);  // rows stay 12 pixels apart
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            bitmap.ScanLine(y)[x] = PixelOf(RGBColor(uint8_t(x), uint8_t(y), 200));
    // At k = 3 the image covers 9 to 36 across, 6 to 27 down.
    const RECT dirties[] = {
        {0, 0, DcWidth, DcHeight},  // the whole client area
        {5, 4, 8, 6},               // inside the image
        {0, 0, 4, 3},               // over its top-left corner
        {10, 7, DcWidth, DcHeight}, // over its bottom-right corner
        {4, 8, 9, 9},               // one row
        {7, 5, 20, 17},             // through pixels that k cuts
        {0, 0, 3, DcHeight},        // beside it: nothing
    };
    TTestDc dc;
    ASSERT_NE(&dc.At(0, 0), nullptr);
    for (int k = 1; k <= 3; ++k)
        for (const RECT& dirty : dirties) {
            for (int y = 0; y < DcHeight; ++y)
                for (int x = 0; x < DcWidth; ++x)
                    dc.At(x, y) = Untouched;

            PaintImage(dc.Dc(), image, dirty, k);
            GdiFlush();

            for (int y = 0; y < DcHeight; ++y)
                for (int x = 0; x < DcWidth; ++x) {
                    bool painted = x >= dirty.left && x < dirty.right && y >= dirty.top &&
                                   y < dirty.bottom && x >= 3 * k && x < 12 * k && y >= 2 * k && y < 9 * k;
                    uint32_t expected =
                        painted ? uint32_t(bitmap.ScanLine(y / k - 2)[x / k - 3]) : Untouched;
                    ASSERT_EQ(dc.At(x, y), expected)
                        << "k " << k << ", at " << x << "," << y << ", dirty " << dirty.left << ","
                        << dirty.top << " to " << dirty.right << "," << dirty.bottom;
                }
        }
}

}  // namespace
