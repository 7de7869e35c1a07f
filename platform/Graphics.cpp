#include "platform/Graphics.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "platform/BitmapFont.h"

namespace {

// Wide enough for products of two 33-bit distances.
__extension__ using Wide = __int128;

Wide CeilDiv(Wide n, Wide d)  // d > 0
{
    Wide q = n / d;
    return (n % d != 0 && n > 0) ? q + 1 : q;
}

int ClampToInt(int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// One axis of a line: where it starts, which way it steps, how many pixels
// the bitmap has along it, and how far apart they lie in memory.
struct TAxis {
    int64_t From;
    int Step;  // +1 or -1
    int Size;
    int64_t Stride;
};

// Narrows the steps [lo, hi) to those whose coordinate From + Step * i lies
// on the bitmap.
void ClipMajor(const TAxis& axis, Wide& lo, Wide& hi)
{
    if (axis.Step > 0) {
        lo = std::max<Wide>(lo, -axis.From);
        hi = std::min<Wide>(hi, Wide(axis.Size) - axis.From);
    } else {
        lo = std::max<Wide>(lo, axis.From - axis.Size + 1);
        hi = std::min<Wide>(hi, Wide(axis.From) + 1);
    }
}

// The pixels of a one-pixel line from a towards b, b left out. Pixel i along
// the major axis lies g(i) = floor((2ia + n - t) / 2n) minor steps off the
// start: the pixel nearest the ideal line, where a tie goes to the upper or
// left neighbour whichever way the line runs (t = 1 when the minor axis
// steps towards larger coordinates). Clipping picks the range of i at once.
void PlotLine(TBitmap& bitmap, TPixel pixel, TPoint a, TPoint b)
{
    int width = bitmap.Width();
    int height = bitmap.Height();
    if (width == 0 || height == 0)
        return;
    int64_t dx = int64_t(b.X) - a.X;
    int64_t dy = int64_t(b.Y) - a.Y;
    TAxis x{a.X, dx < 0 ? -1 : 1, width, 1};
    TAxis y{a.Y, dy < 0 ? -1 : 1, height, bitmap.Pitch()};
    bool xMajor = std::abs(dx) >= std::abs(dy);
    const TAxis& major = xMajor ? x : y;
    const TAxis& minor = xMajor ? y : x;
    int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
    int64_t rise = xMajor ? std::abs(dy) : std::abs(dx);
    int t = minor.Step > 0 ? 1 : 0;
    if (n == 0)
        return;  // from a point to itself: the end pixel is the only one

    Wide lo = 0;
    Wide hi = n;
    ClipMajor(major, lo, hi);
    // Minor offsets g that stay on the bitmap; g never goes below 0.
    Wide gLo = minor.Step > 0 ? -minor.From : minor.From - minor.Size + 1;
    Wide gHi = minor.Step > 0 ? minor.Size - 1 - minor.From : minor.From;
    gLo = std::max<Wide>(gLo, 0);
    if (gLo > gHi)
        return;
    if (rise > 0) {
        lo = std::max(lo, CeilDiv(2 * Wide(n) * gLo - n + t, 2 * Wide(rise)));
        hi = std::min(hi, CeilDiv(2 * Wide(n) * (gHi + 1) - n + t, 2 * Wide(rise)));
    } else if (gLo > 0) {
        return;
    }
    if (lo >= hi)
        return;

    Wide first = 2 * lo * rise + n - t;
    int64_t g = int64_t(first / (2 * n));
    int64_t error = int64_t(first % (2 * n));
    int64_t majorAt = major.From + major.Step * int64_t(lo);
    int64_t minorAt = minor.From + minor.Step * g;
    int64_t index = majorAt * major.Stride + minorAt * minor.Stride;
    int64_t majorStride = major.Step * major.Stride;
    int64_t minorStride = minor.Step * minor.Stride;
    TPixel* pixels = bitmap.ScanLine(0);
    for (int64_t i = int64_t(hi - lo); i > 0; --i) {
        pixels[index] = pixel;
        index += majorStride;
        error += 2 * rise;
        if (error >= 2 * n) {
            error -= 2 * n;
            index += minorStride;
        }
    }
}

void DrawGlyph(TBitmap& bitmap, TPixel pixel, int64_t left, int64_t top, const TGlyph& glyph)
{
    for (int r = 0; r < FontCellHeight; ++r) {
        int64_t y = top + r;
        if (glyph.Rows[r] == 0 || y < 0 || y >= bitmap.Height())
            continue;
        TPixel* row = bitmap.ScanLine(int(y));
        for (int c = 0; c < 8; ++c) {
            int64_t x = left + c;
            if ((glyph.Rows[r] >> c & 1) != 0 && x >= 0 && x < bitmap.Width())
                row[x] = pixel;
        }
    }
}

constexpr TPixel WhitePixel = PixelOf(clWhite);

// Moves the first rows of a bitmap, in place, from `from` pixels apart to
// `to` pixels apart, further: the last row goes first, so that each is read
// before it is overwritten. The first count pixels of each row move.
void SpreadRows(TPixel* pixels, int from, int to, int rows, int count)
{
    for (int y = rows - 1; y > 0; --y)
        std::copy_backward(pixels + ptrdiff_t(y) * from, pixels + ptrdiff_t(y) * from + count,
                           pixels + ptrdiff_t(y) * to + count);
}

}  // namespace

void TCanvas::FillRect(const TRect& rect) { bitmap_.Fill(rect, PixelOf(Brush.Color)); }

void TCanvas::MoveTo(int x, int y) { pen_ = {x, y}; }

void TCanvas::LineTo(int x, int y)
{
    PlotLine(bitmap_, PixelOf(Pen.Color), pen_, {x, y});
    pen_ = {x, y};
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    int width = TextWidth(text);
    FillRect({x, y, ClampToInt(int64_t(x) + width), ClampToInt(int64_t(y) + TextHeight(text))});
    int64_t left = x;
    TPixel ink = PixelOf(Font.Color);
    for (unsigned char c : text) {
        const TGlyph& glyph = GlyphOf(c);
        DrawGlyph(bitmap_, ink, left, y, glyph);
        left += glyph.Advance;
    }
    // The pen ends after the text, as the library's canvas leaves it.
    MoveTo(ClampToInt(int64_t(x) + width), y);
}

int TCanvas::TextWidth(const std::string& text) const
{
    int width = 0;
    for (unsigned char c : text)
        width += GlyphOf(c).Advance;
    return width;
}

int TCanvas::TextHeight(const std::string&) const { return FontCellHeight; }

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

void TBitmap::SetWidth(int width) { SetSize(width, height_); }

void TBitmap::SetHeight(int height) { SetSize(width_, height); }

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Rows stay where they lie as long as they fit: a bitmap resized with
    // its window again and again moves no pixel and touches no fresh memory,
    // which costs more than the pixels written into it. Only what is new to
    // the bitmap is whitened.
    int pitch = std::max(pitch_, width);
    int keptRows = std::min(height, height_);
    size_t size = size_t(pitch) * size_t(height);
    if (size > room_)
        MoveRows(nullptr, std::max(size, own_.size()), pitch, keptRows);
    else if (pitch > pitch_)
        SpreadRows(pixels_, pitch_, pitch, keptRows, width_);
    pitch_ = pitch;
    newRows_ = std::min(newRows_, keptRows);
    newColumns_ = std::min({newColumns_, width_, width});
    width_ = width;
    height_ = height;
}

void TBitmap::WhitenNewPixelsNow() const
{
    for (int y = 0; y < height_; ++y) {
        TPixel* row = pixels_ + size_t(y) * size_t(pitch_);
        std::fill(row + (y < newRows_ ? newColumns_ : 0), row + width_, WhitePixel);
    }
    newRows_ = height_;
    newColumns_ = width_;
}

void TBitmap::Fill(const TRect& rect, TPixel pixel)
{
    TRect filled = Intersect(rect, {0, 0, width_, height_});
    if (IsEmpty(filled))
        return;
    if (Covers(filled, {0, 0, width_, height_})) {
        newRows_ = height_;
        newColumns_ = width_;
    }
    for (int y = filled.Top; y < filled.Bottom; ++y)
        std::fill_n(ScanLine(y) + filled.Left, WidthOf(filled), pixel);
}

void TBitmap::LendMemory(TPixel* memory, size_t room)
{
    size_t size = size_t(pitch_) * size_t(height_);
    if (memory == pixels_)
        return;
    if (memory != nullptr && room >= size)
        MoveRows(memory, room, pitch_, height_);
    else if (lent_)
        MoveRows(nullptr, size, pitch_, height_);
}

// Puts the first rows, width_ pixels each, pitch pixels apart into memory of
// room pixels: lent memory, or the bitmap's own when null.
void TBitmap::MoveRows(TPixel* memory, size_t room, int pitch, int rows)
{
    bool lending = memory != nullptr;
    if (!lending && !lent_ && room <= own_.capacity()) {
        own_.resize(room);  // no fresh memory: the rows spread where they lie
        pixels_ = own_.data();
        room_ = room;
        if (pitch > pitch_)
            SpreadRows(pixels_, pitch_, pitch, rows, width_);
        return;
    }
    std::vector<TPixel> own;  // stays empty while the memory is lent
    if (!lending) {
        // Room to grow into: a window dragged larger gets new memory now and
        // then, not on every step.
        own.reserve(std::max(room, 2 * own_.capacity()));
        own.resize(room);
        memory = own.data();
    }
    for (int y = 0; y < rows; ++y)
        std::copy_n(pixels_ + ptrdiff_t(y) * pitch_, width_, memory + ptrdiff_t(y) * pitch);
    own_.swap(own);
    lent_ = lending;
    pixels_ = memory;
    room_ = room;
}
