#include "platform/fltk/Blit.h"

#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/fltk/Scaling.h"

namespace {

// Rows go out a strip at a time: FLTK converts what it is given into a
// buffer of the same size, and a larger picture is made a strip at a time,
// never as a second whole bitmap.
constexpr int StripHeight = 32;

void BlitAsIs(const TBitmap& bitmap, int x, int y, int width, int height)
{
    // Pixels are red, green, blue and one unused byte, rows without padding.
    for (int top = 0; top < height; top += StripHeight) {
        auto* bytes = reinterpret_cast<const uchar*>(bitmap.ScanLine(top));
        fl_draw_image(bytes, x, y + top, width, std::min(StripHeight, height - top), 4,
                      bitmap.Width() * 4);
    }
}

// A strip of the screen's rows in the server's own format: 32 bits a pixel,
// red, green and blue from the high byte down, as nearly every server has it.
// FLTK's conversion to it costs more than the enlargement and the transfer
// together, so the larger picture skips it. Null for another format.
XImage* ServerStrip(int width)
{
    const XVisualInfo& visual = *fl_visual;
    if (visual.c_class != TrueColor || visual.red_mask != 0xFF0000 ||
        visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF)
        return nullptr;
    XImage* strip = XCreateImage(fl_display, visual.visual, unsigned(visual.depth), ZPixmap, 0,
                                 nullptr, unsigned(width), StripHeight, 32, width * 4);
    if (strip == nullptr)
        return nullptr;
    if (strip->bits_per_pixel != 32) {
        XDestroyImage(strip);
        return nullptr;
    }
    strip->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return strip;
}

void BlitToServer(XImage& strip, const TBitmap& bitmap, int x, int y, int width, int height,
                  int k)
{
    std::vector<uint32_t> pixels(size_t(width) * StripHeight);
    strip.data = reinterpret_cast<char*>(pixels.data());
    for (int top = 0; top < height; top += StripHeight) {
        int rows = std::min(StripHeight, height - top);
        ScaleRowsForServer(bitmap, k, top, rows, width, pixels.data());
        XPutImage(fl_display, fl_window, fl_gc, &strip, 0, 0, x, y + top, unsigned(width),
                  unsigned(rows));
    }
    strip.data = nullptr;  // the vector's, not XDestroyImage's
}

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

void BlitThroughFltk(const TBitmap& bitmap, int x, int y, int width, int height, int k)
{
    for (int top = 0; top < height; top += StripHeight) {
        TScaledStrip strip = {&bitmap, k, top};
        fl_draw_image(ScaledRow, &strip, x, y + top, width, std::min(StripHeight, height - top),
                      4);
    }
}

}  // namespace

void BlitBitmap(const TBitmap& bitmap, int x, int y, int width, int height, int k)
{
    if (k == 1) {
        BlitAsIs(bitmap, x, y, width, height);
        return;
    }
    if (XImage* strip = ServerStrip(width * k)) {
        BlitToServer(*strip, bitmap, x, y, width * k, height * k, k);
        XDestroyImage(strip);
        return;
    }
    BlitThroughFltk(bitmap, x, y, width * k, height * k, k);
}
