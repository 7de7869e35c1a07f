#include "platform/fltk/Blit.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/Scaling.h"

namespace {

int WidthOf(const TRect& r) { return r.Right - r.Left; }
int HeightOf(const TRect& r) { return r.Bottom - r.Top; }

// The rectangle's place in the bitmap's own coordinates (still enlarged).
TRect InBitmap(const TRect& area, int left, int top)
{
    return {area.Left - left, area.Top - top, area.Right - left, area.Bottom - top};
}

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
void PutStoredRows(const TBitmap& bitmap, int left, int top, const TRect& area)
{
    XImage* image = ServerImage(bitmap.ScanLine(0), bitmap.Pitch(), bitmap.Height());
    if (image == nullptr)
        return;
    XPutImage(fl_display, fl_window, fl_gc, image, area.Left - left, area.Top - top, area.Left,
              area.Top, unsigned(WidthOf(area)), unsigned(HeightOf(area)));
    FreeServerImage(image);
}

void PutEnlargedStrips(const TBitmap& bitmap, int left, int top, int k, const TRect& area)
{
    int width = WidthOf(area);
    std::vector<TPixel> strip(size_t(width) * ScaleStripHeight);
    XImage* image = ServerImage(strip.data(), width, ScaleStripHeight);
    if (image == nullptr)
        return;
    for (int y = area.Top; y < area.Bottom; y += ScaleStripHeight) {
        int rows = std::min(ScaleStripHeight, area.Bottom - y);
        ScaleRect(bitmap, k, InBitmap({area.Left, y, area.Right, y + rows}, left, top),
                  strip.data());
        XPutImage(fl_display, fl_window, fl_gc, image, 0, 0, area.Left, y, unsigned(width),
                  unsigned(rows));
    }
    FreeServerImage(image);
}

// False when the segment is refused.
bool PutEnlargedShared(TShmSegment& segment, const TBitmap& bitmap, int left, int top, int k,
                       const TRect& area)
{
    int width = WidthOf(area);
    TPixel* pixels = segment.Room(fl_display, size_t(width) * size_t(HeightOf(area)));
    if (pixels == nullptr)
        return false;
    ScaleRect(bitmap, k, InBitmap(area, left, top), pixels);
    segment.Put(fl_window, fl_gc, *fl_visual, width, {0, 0, width, HeightOf(area)}, area.Left,
                area.Top);
    return true;
}

// At k = 1 the bitmap keeps its pixels in the segment, where the chart is
// drawn and the server reads it with no copy of ours. False when the
// segment is refused.
bool PutSharedBitmap(TShmSegment& segment, TBitmap& bitmap, int left, int top, const TRect& area)
{
    size_t count = size_t(bitmap.Pitch()) * size_t(bitmap.Height());
    if (!segment.Fits(fl_display, count))
        bitmap.LendMemory(nullptr, 0);  // its pixels out of a segment about to go
    TPixel* room = segment.Room(fl_display, count);
    if (room == nullptr)
        return false;
    bitmap.LendMemory(room, segment.Size());  // once, and again if it has outgrown the segment
    segment.Put(fl_window, fl_gc, *fl_visual, bitmap.Pitch(), InBitmap(area, left, top),
                area.Left, area.Top);
    return true;
}

// Where FLTK's rows come from: the area's corner in the enlarged bitmap.
struct TFltkSource {
    const TBitmap* Bitmap;
    int Scale;
    int Left;
    int Top;
};

// FLTK asks for one row at a time, as red, green and blue bytes.
void RgbRow(void* data, int x, int y, int width, uchar* out)
{
    const auto& source = *static_cast<const TFltkSource*>(data);
    auto* pixels = reinterpret_cast<TPixel*>(out);
    ScaleRow(source.Bitmap->ScanLine((source.Top + y) / source.Scale), source.Scale,
             source.Left + x, width, pixels);
    for (int i = 0; i < width; ++i, out += 4) {
        TColor c = ColorOf(pixels[i]);
        out[0] = RedOf(c);
        out[1] = GreenOf(c);
        out[2] = BlueOf(c);
    }
}

void DrawThroughFltk(const TBitmap& bitmap, int left, int top, int k, const TRect& area)
{
    TFltkSource source = {&bitmap, k, area.Left - left, area.Top - top};
    fl_draw_image(RgbRow, &source, area.Left, area.Top, WidthOf(area), HeightOf(area), 4);
}

}  // namespace

TBlitter::~TBlitter()
{
    if (tenant_ != nullptr)
        tenant_->LendMemory(nullptr, 0);  // before the segment goes
}

void TBlitter::Blit(TBitmap& bitmap, int left, int top, int k, const TRect& area)
{
    // The window's first picture takes the connection: a fresh segment's
    // pages cost more to fault in than the picture to send, and start-up
    // would wait for them. The segment comes with the next.
    bool first = path_ == TPath::Unchosen;
    if (first) {
        if (!ServerTakesOurPixels(fl_display, *fl_visual))
            path_ = TPath::Fltk;
        else
            path_ = CanShareMemory(fl_display) ? TPath::SharedMemory : TPath::Connection;
    }
    if (path_ == TPath::SharedMemory && !first && PutShared(bitmap, left, top, k, area))
        return;
    if (path_ == TPath::Fltk)
        DrawThroughFltk(bitmap, left, top, k, area);
    else if (k == 1)
        PutStoredRows(bitmap, left, top, area);
    else
        PutEnlargedStrips(bitmap, left, top, k, area);
}

bool TBlitter::PutShared(TBitmap& bitmap, int left, int top, int k, const TRect& area)
{
    if (k > 1) {
        if (PutEnlargedShared(segment_, bitmap, left, top, k, area))
            return true;
    } else if (tenant_ != nullptr && tenant_ != &bitmap) {
        return false;  // the segment holds one bitmap; any other goes by the connection
    } else if (PutSharedBitmap(segment_, bitmap, left, top, area)) {
        tenant_ = &bitmap;
        return true;
    }
    path_ = TPath::Connection;  // for good: the server will not map our memory
    return false;
}
