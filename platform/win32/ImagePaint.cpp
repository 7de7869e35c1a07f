#include "platform/win32/ImagePaint.h"

#include "platform/ImagePlacement.h"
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

void PaintStored(HDC dc, const TImagePlacement& paint)
{
    // The whole bitmap, as wide as its rows lie apart. The source corner of
    // a top-down DIB is its lower left one, counted in rows up from the last.
    const TBitmap& bitmap = *paint.Bitmap;
    BITMAPINFO info = PixelsInfo(bitmap.Pitch(), bitmap.Height());
    SetDIBitsToDevice(dc, paint.Area.Left, paint.Area.Top, DWORD(WidthOf(paint.Area)), DWORD(HeightOf(paint.Area)),
                      paint.Source.Left, bitmap.Height() - paint.Source.Bottom, 0, UINT(bitmap.Height()),
                      bitmap.ScanLine(0), &info, DIB_RGB_COLORS);
}

void PaintEnlarged(HDC dc, const TImagePlacement& paint)
{
    PutInStrips(paint, [dc](const TRect& place, const TPixel* pixels) {
        BITMAPINFO info = PixelsInfo(WidthOf(place), HeightOf(place));
        SetDIBitsToDevice(dc, place.Left, place.Top, DWORD(WidthOf(place)), DWORD(HeightOf(place)), 0, 0, 0,
                          UINT(HeightOf(place)), pixels, &info, DIB_RGB_COLORS);
    });
}

}  // namespace

void PaintImage(HDC dc, TImage& image, const RECT& dirty, int k)
{
    TImagePlacement paint = PlacementOf(image, {dirty.left, dirty.top, dirty.right, dirty.bottom}, k);
    if (IsEmpty(paint.Area))
        return;
    if (k == 1)
        PaintStored(dc, paint);
    else
        PaintEnlarged(dc, paint);
}
