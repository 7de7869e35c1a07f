#include "platform/win32/ImagePaint.h"

#include <algorithm>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Scaling.h"
#include "platform/win32/WinApi.h"

namespace {

// A top-down DIB of 32 bits a pixel in the bitmap's own order.
BITMAPINFO PixelsInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// area: a rectangle of the client area, whose bitmap's corner lies at
// (left, top).
void PaintStored(HDC dc, const TBitmap& bitmap, int left, int top, const TRect& area)
{
    // The whole bitmap, as wide as its rows lie apart. The source corner of
    // a top-down DIB is its lower left one, counted in rows up from the last.
    BITMAPINFO info = PixelsInfo(bitmap.Pitch(), bitmap.Height());
    SetDIBitsToDevice(dc, area.Left, area.Top, DWORD(area.Right - area.Left), DWORD(area.Bottom - area.Top),
                      area.Left - left, bitmap.Height() - (area.Bottom - top), 0, UINT(bitmap.Height()),
                      bitmap.ScanLine(0), &info, DIB_RGB_COLORS);
}

void PaintEnlarged(HDC dc, const TBitmap& bitmap, int left, int top, int k, const TRect& area)
{
    int width = area.Right - area.Left;
    std::vector<TPixel> strip(size_t(width) * ScaleStripHeight);
    for (int y = area.Top; y < area.Bottom; y += ScaleStripHeight) {
        int rows = std::min(ScaleStripHeight, area.Bottom - y);
        ScaleRect(bitmap, k, {area.Left - left, y - top, area.Right - left, y + rows - top}, strip.data());
        BITMAPINFO info = PixelsInfo(width, rows);
        SetDIBitsToDevice(dc, area.Left, y, DWORD(width), DWORD(rows), 0, 0, 0, UINT(rows), strip.data(),
                          &info, DIB_RGB_COLORS);
    }
}

}  // namespace

void PaintImage(HDC dc, TImage& image, const RECT& dirty, int k)
{
    if (!image.Picture()->HasBitmap())
        return;
    const TBitmap& bitmap = *image.Picture()->Bitmap();
    int left = image.Left() * k, top = image.Top() * k;
    TRect area = {std::max<int>(dirty.left, left), std::max<int>(dirty.top, top),
                  std::min<int>(dirty.right, left + std::min(image.Width(), bitmap.Width()) * k),
                  std::min<int>(dirty.bottom, top + std::min(image.Height(), bitmap.Height()) * k)};
    if (area.Left >= area.Right || area.Top >= area.Bottom)
        return;
    if (k == 1)
        PaintStored(dc, bitmap, left, top, area);
    else
        PaintEnlarged(dc, bitmap, left, top, k, area);
}
