#include "platform/win32/ImagePaint.h"

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/win32/WinApi.h"

void PaintImage(HDC dc, TImage& image, const RECT& dirty)
{
    if (!image.Picture()->HasBitmap())
        return;
    const TBitmap& bitmap = *image.Picture()->Bitmap();
    int left = std::max<int>(dirty.left - image.Left(), 0);
    int top = std::max<int>(dirty.top - image.Top(), 0);
    int right = std::min<int>({dirty.right - image.Left(), image.Width(), bitmap.Width()});
    int bottom = std::min<int>({dirty.bottom - image.Top(), image.Height(), bitmap.Height()});
    if (left >= right || top >= bottom)
        return;
    // The whole bitmap as a top-down DIB: 32 bits a pixel in its own order,
    // as wide as its rows lie apart.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.Pitch();
    info.bmiHeader.biHeight = -bitmap.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // The source corner of a top-down DIB is its lower left one, counted in
    // rows up from the last.
    SetDIBitsToDevice(dc, image.Left() + left, image.Top() + top, DWORD(right - left),
                      DWORD(bottom - top), left, bitmap.Height() - bottom, 0,
                      UINT(bitmap.Height()), bitmap.ScanLine(0), &info, DIB_RGB_COLORS);
}
