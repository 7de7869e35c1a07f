#include "platform/fltk/Blit.h"

#include <FL/fl_draw.H>

#include <algorithm>

#include "platform/fltk/Scaling.h"

namespace {

// FLTK converts what it is given into a buffer of the same size, so it gets
// a strip of rows at a time rather than a second whole bitmap.
constexpr int StripHeight = 32;

struct TScaledStrip {
    const TBitmap* Bitmap;
    int Scale;
    int Top;  // the strip's first row on the screen
};

// FLTK asks for the strip's rows one at a time.
void ScaledRow(void* data, int x, int y, int width, uchar* out)
{
    const auto& strip = *static_cast<const TScaledStrip*>(data);
    ScaleRow(strip.Bitmap->ScanLine((strip.Top + y) / strip.Scale), strip.Scale, x, width,
             reinterpret_cast<TColor*>(out));
}

}  // namespace

void BlitBitmap(const TBitmap& bitmap, int x, int y, int width, int height, int k)
{
    if (k == 1) {
        // Pixels are red, green, blue and one unused byte, rows without padding.
        for (int top = 0; top < height; top += StripHeight) {
            auto* bytes = reinterpret_cast<const uchar*>(bitmap.ScanLine(top));
            fl_draw_image(bytes, x, y + top, width, std::min(StripHeight, height - top), 4,
                          bitmap.Width() * 4);
        }
        return;
    }
    int screenWidth = width * k;
    int screenHeight = height * k;
    for (int top = 0; top < screenHeight; top += StripHeight) {
        TScaledStrip strip = {&bitmap, k, top};
        fl_draw_image(ScaledRow, &strip, x, y + top, screenWidth,
                      std::min(StripHeight, screenHeight - top), 4);
    }
}
