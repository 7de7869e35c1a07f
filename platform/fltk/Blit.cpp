#include "platform/fltk/Blit.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

#include <bit>

#include "platform/Scaling.h"

namespace {

// Whether the server stores the window's pixels as the bitmap does: 32
// bits each, red, green and blue from the high byte down.
bool ServerTakesOurPixels(Display* display, const XVisualInfo& visual)
{
    if (visual.c_class != TrueColor || visual.red_mask != 0xFF0000 ||
        visual.green_mask != 0xFF00 || visual.blue_mask != 0xFF)
        return false;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool takes = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == visual.depth)
            takes = formats[i].bits_per_pixel == 32;
    XFree(formats);
    return takes;
}

// An image in the server's format over pixels it must not free, rows pitch
// pixels apart.
XImage* ServerImage(const TPixel* pixels, int pitch, int height)
{
    // Xlib only reads an image it puts.
    char* data = reinterpret_cast<char*>(const_cast<TPixel*>(pixels));
    XImage* image = XCreateImage(fl_display, fl_visual->visual, unsigned(fl_visual->depth),
                                 ZPixmap, 0, data, unsigned(pitch), unsigned(height), 32,
                                 pitch * int(sizeof(TPixel)));
    if (image != nullptr)
        image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image;
}

void FreeServerImage(XImage* image)
{
    image->data = nullptr;
    XDestroyImage(image);
}

// At k = 1 the rows go as they are stored; Xlib cuts them into requests.
void PutStoredRows(const TImagePlacement& paint)
{
    const TBitmap& bitmap = *paint.Bitmap;
    XImage* image = ServerImage(bitmap.ScanLine(0), bitmap.Pitch(), bitmap.Height());
    if (image == nullptr)
        return;
    XPutImage(fl_display, fl_window, fl_gc, image, paint.Source.Left, paint.Source.Top,
              paint.Area.Left, paint.Area.Top, unsigned(WidthOf(paint.Area)),
              unsigned(HeightOf(paint.Area)));
    FreeServerImage(image);
}

void PutEnlargedStrips(const TImagePlacement& paint)
{
    PutInStrips(paint, [](const TRect& place, const TPixel* pixels) {
        XImage* image = ServerImage(pixels, WidthOf(place), HeightOf(place));
        if (image == nullptr)
            return;
        XPutImage(fl_display, fl_window, fl_gc, image, 0, 0, place.Left, place.Top,
                  unsigned(WidthOf(place)), unsigned(HeightOf(place)));
        FreeServerImage(image);
    });
}

// False when the segment is refused.
bool PutEnlargedShared(TShmSegment& segment, const TImagePlacement& paint)
{
    int width = WidthOf(paint.Area), height = HeightOf(paint.Area);
    TPixel* pixels = segment.Room(fl_display, size_t(width) * size_t(height));
    if (pixels == nullptr)
        return false;
    ScaleRect(*paint.Bitmap, paint.Scale, paint.Source, pixels);
    segment.Put(fl_window, fl_gc, *fl_visual, width, {0, 0, width, height}, paint.Area.Left,
                paint.Area.Top);
    return true;
}

// At k = 1 the bitmap keeps its pixels in the segment, where the chart is
// drawn and the server reads it with no copy of ours. False when the
// segment is refused.
bool PutSharedBitmap(TShmSegment& segment, const TImagePlacement& paint)
{
    TBitmap& bitmap = *paint.Bitmap;
    size_t count = size_t(bitmap.Pitch()) * size_t(bitmap.Height());
    if (!segment.Fits(fl_display, count))
        bitmap.LendMemory(nullptr, 0);  // its pixels out of a segment about to go
    TPixel* room = segment.Room(fl_display, count);
    if (room == nullptr)
        return false;
    bitmap.LendMemory(room, segment.Size());  // once, and again if it has outgrown the segment
    segment.Put(fl_window, fl_gc, *fl_visual, bitmap.Pitch(), paint.Source, paint.Area.Left,
                paint.Area.Top);
    return true;
}

// FLTK asks for one row at a time, as red, green and blue bytes, x and y
// counted from the area's corner.
void RgbRow(void* data, int x, int y, int width, uchar* out)
{
    const auto& paint = *static_cast<const TImagePlacement*>(data);
    auto* pixels = reinterpret_cast<TPixel*>(out);
    ScaleRow(paint.Bitmap->ScanLine((paint.Source.Top + y) / paint.Scale), paint.Scale,
             paint.Source.Left + x, width, pixels);
    for (int i = 0; i < width; ++i, out += 4) {
        TColor c = ColorOf(pixels[i]);
        out[0] = RedOf(c);
        out[1] = GreenOf(c);
        out[2] = BlueOf(c);
    }
}

void DrawThroughFltk(const TImagePlacement& paint)
{
    TImagePlacement source = paint;
    fl_draw_image(RgbRow, &source, paint.Area.Left, paint.Area.Top, WidthOf(paint.Area),
                  HeightOf(paint.Area), 4);
}

}  // namespace

TBlitter::~TBlitter()
{
    if (tenant_ != nullptr)
        tenant_->LendMemory(nullptr, 0);  // before the segment goes
}

void TBlitter::Blit(const TImagePlacement& paint)
{
    if (IsEmpty(paint.Area))
        return;
    if (facts_.FirstPicture) {
        facts_.ServerTakesOurPixels = ServerTakesOurPixels(fl_display, *fl_visual);
        facts_.CanShareMemory = facts_.ServerTakesOurPixels && CanShareMemory(fl_display);
    }
    facts_.Scale = paint.Scale;
    facts_.SegmentHoldsAnother = tenant_ != nullptr && tenant_ != paint.Bitmap;
    TBlitPath path = ChooseBlitPath(facts_);
    facts_.FirstPicture = false;
    if (path == TBlitPath::SharedMemory) {
        if (PutShared(paint))
            return;
        facts_.SegmentRefused = true;  // the server will not map our memory
        path = ChooseBlitPath(facts_);
    }
    if (path == TBlitPath::Fltk)
        DrawThroughFltk(paint);
    else if (paint.Scale == 1)
        PutStoredRows(paint);
    else
        PutEnlargedStrips(paint);
}

bool TBlitter::PutShared(const TImagePlacement& paint)
{
    if (paint.Scale > 1)
        return PutEnlargedShared(segment_, paint);
    if (!PutSharedBitmap(segment_, paint))
        return false;
    tenant_ = paint.Bitmap;
    return true;
}
