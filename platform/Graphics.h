// Colours, pens, brushes, fonts, bitmaps and the canvas that draws on them.
// Plain C++: no toolkit, so everything drawn can be checked pixel by pixel.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A colour as the class library encodes it, 0x00BBGGRR.
using TColor = uint32_t;

constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b)
{
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}
constexpr uint8_t RedOf(TColor c) { return c & 0xFF; }
constexpr uint8_t GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(TColor c) { return (c >> 16) & 0xFF; }

// A bitmap's pixel in the display's own order, so that its rows go to the
// display as they are: 0x00RRGGBB, the order of a 32-bit Windows bitmap and
// of nearly every X server; in a browser the bytes R, G, B and A of a
// canvas's image data, opaque. A type of its own, so that a colour never
// lands in a bitmap unconverted.
enum class TPixel : uint32_t {};

#ifdef QUORINDEL_CANVAS_PIXELS
constexpr uint32_t OpaqueAlpha = 0xFF000000;
constexpr TPixel PixelOf(TColor c) { return TPixel(OpaqueAlpha | (c & ~OpaqueAlpha)); }
constexpr TColor ColorOf(TPixel p) { return uint32_t(p) & ~OpaqueAlpha; }
#else
constexpr TPixel PixelOf(TColor c)
{
    return TPixel(uint32_t(RedOf(c)) << 16 | uint32_t(GreenOf(c)) << 8 | BlueOf(c));
}
constexpr TColor ColorOf(TPixel p)
{
    auto v = uint32_t(p);
    return RGBColor(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}
#endif

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clBtnFace = RGBColor(240, 240, 240);
constexpr TColor clWindowText = clBlack;

constexpr int DEFAULT_CHARSET = 1;

struct TBrush {
    TColor Color = clWhite;  // always solid
};

struct TPen {
    TColor Color = clBlack;  // always solid, one pixel wide
};

struct TFont {
    TColor Color = clWindowText;
    std::string Name = "MS Sans Serif";
    int Size = 8;      // points
    int Height = -11;  // pixels at 96 dpi; negative: without internal leading
    int Charset = DEFAULT_CHARSET;
};

struct TPoint {
    int X = 0;
    int Y = 0;
};

// Right and Bottom lie just outside the rectangle.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

constexpr int WidthOf(const TRect& r) { return r.Right - r.Left; }
constexpr int HeightOf(const TRect& r) { return r.Bottom - r.Top; }
// No pixel at all, also when turned inside out.
constexpr bool IsEmpty(const TRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }
// The pixels both hold; empty when they do not meet.
constexpr TRect Intersect(const TRect& a, const TRect& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}
constexpr TRect Offset(const TRect& r, int dx, int dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}
// Whether outer reaches as far as inner on every side.
constexpr bool Covers(const TRect& outer, const TRect& inner)
{
    return outer.Left <= inner.Left && outer.Top <= inner.Top && outer.Right >= inner.Right &&
           outer.Bottom >= inner.Bottom;
}

class TBitmap;

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

    TBrush Brush;
    TPen Pen;
    TFont Font;

    TPoint PenPos() const { return pen_; }

    void FillRect(const TRect& rect);
    void MoveTo(int x, int y);
    // Draws from the pen position towards (x, y), leaving out the end pixel,
    // which becomes the new pen position.
    void LineTo(int x, int y);
    // Writes text with its top-left corner at (x, y) on an opaque box of the
    // brush colour, TextWidth by TextHeight.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

private:
    TBitmap& bitmap_;
    TPoint pen_;
};

class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // A size below 0 counts as 0; pixels inside both the old and the new size
    // keep their colour, new ones are white.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Rows are stored top to bottom, Pitch pixels apart: Width or more, as
    // the bitmap once was wider.
    int Pitch() const { return pitch_; }
    TPixel* ScanLine(int y)
    {
        WhitenNewPixels();
        return pixels_ + size_t(y) * size_t(pitch_);
    }
    const TPixel* ScanLine(int y) const
    {
        WhitenNewPixels();
        return pixels_ + size_t(y) * size_t(pitch_);
    }
    // The colour of one pixel, as the library's canvas reads it.
    TColor Pixel(int x, int y) const { return ColorOf(ScanLine(y)[x]); }

    // Moves the pixels into memory the caller lends, room pixels large, and
    // keeps them there for as long as they fit: the display's, which it
    // shows with no copy of ours. Null, or too little room, takes them back
    // into the bitmap's own memory.
    void LendMemory(TPixel* memory, size_t room);

    // The pixels of rect that lie on the bitmap take pixel's colour.
    void Fill(const TRect& rect, TPixel pixel);

    TCanvas* Canvas() { return canvas_.get(); }

private:
    void MoveRows(TPixel* memory, size_t room, int pitch, int rows);
    void WhitenNewPixels() const
    {
        if (newRows_ < height_ || newColumns_ < width_)
            WhitenNewPixelsNow();
    }
    void WhitenNewPixelsNow() const;

    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    std::vector<TPixel> own_;  // empty while the memory is lent
    TPixel* pixels_ = nullptr;
    size_t room_ = 0;  // pixels that fit at pixels_
    bool lent_ = false;
    // Pixels new since a resize are whitened only as the bitmap is next
    // looked at, unless a fill of it all comes first, as a chart's background
    // does: rows from newRows_ down, and from newColumns_ right in the rows
    // above.
    mutable int newRows_ = 0;
    mutable int newColumns_ = 0;
    std::unique_ptr<TCanvas> canvas_;
};
