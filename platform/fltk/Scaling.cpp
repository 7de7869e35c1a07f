/*
 * Turns a density string into a whole factor k and enlarges pixels by it. ScaleRect has ScaleRow
 * write one output row at a time, and ScaleRow passes the whole pixels between its two cut ends to
 * Repeat. Nothing here keeps state; callers own the output buffers, which must hold the full width
 * or area, and k must be at least 1.
 */
#include "platform/fltk/Scaling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The finite number the whole value spells, blanks around it allowed; NaN
// for anything else.
double ParseDpi(const char* text)
{
    const char* end = text + std::strlen(text);
    while (text < end && IsBlank(*text))
        ++text;
    while (end > text && IsBlank(end[-1]))
        --end;
    double value = NAN;
    auto [rest, error] = std::from_chars(text, end, value, std::chars_format::fixed);
    if (error != std::errc() || rest != end || !std::isfinite(value))
        return NAN;
    return value;
}

template <int K>
void Repeat(const TPixel* from, int count, TPixel* out)
{
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < K; ++j)
            out[i * K + j] = from[i];
}

void Repeat(const TPixel* from, int count, int k, TPixel* out)
{
    for (int i = 0; i < count; ++i)
        std::fill_n(out + i * k, k, from[i]);
}

}  // namespace

int ScaleForDpi(const char* dpi)
{
    if (dpi == nullptr)
        return 1;
    double value = ParseDpi(dpi);
    if (!(value >= 144))  // also NaN
        return 1;
    // 144 gives 1.5 + 0.5, so 2; 239 gives just under 3, so still 2; 240 gives 3.
    double k = std::floor(value / 96 + 0.5);
    // Compared while still a double: a huge value would not fit an int.
    return k >= MaxScale ? MaxScale : int(k);
}

void ScaleRow(const TPixel* row, int k, int x, int width, TPixel* out)
{
    if (width <= 0)
        return;
    // With k = 3, x = 4 and width = 7, the head is two copies of row[1], then come three of row[2]
    // and a tail of two of row[3].
    const TPixel* from = row + x / k;
    int head = std::min(k - x % k, width);  // what x leaves of the first pixel
    std::fill_n(out, head, *from++);
    out += head;
    width -= head;
    int whole = width / k;
    switch (k) {  // a known k lets the compiler unroll and vectorise
    case 1: std::copy_n(from, whole, out); break;
    case 2: Repeat<2>(from, whole, out); break;
    case 3: Repeat<3>(from, whole, out); break;
    case 4: Repeat<4>(from, whole, out); break;
    default: Repeat(from, whole, k, out); break;
    }
    int tail = width - whole * k;
    // Without a tail, from[whole] may lie past the row's end, so it is not read.
    if (tail > 0)
        std::fill_n(out + whole * k, tail, from[whole]);
}

void ScaleRect(const TBitmap& bitmap, int k, const TRect& area, TPixel* out)
{
    int width = area.Right - area.Left;
    for (int y = area.Top; y < area.Bottom; ++y, out += width)
        ScaleRow(bitmap.ScanLine(y / k), k, area.Left, width, out);
}

TIcon ScaleIcon(const TIcon& icon, int k)
{
    TIcon scaled;
    scaled.Width = icon.Width * k;
    scaled.Height = icon.Height * k;
    for (int y = 0; y < scaled.Height; ++y)
        for (int x = 0; x < scaled.Width; ++x)
            scaled.Pixels.push_back(icon.Pixels[size_t(y / k) * size_t(icon.Width) + size_t(x / k)]);
    return scaled;
}
