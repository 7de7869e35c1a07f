/*
 * Chooses a window's whole-number scale and enlarges pixels by it. WindowScale takes the density's
 * factor from ScaleForDpi and lets FitScale lower it to suit the work area; the size functions
 * convert between logical and physical lengths at that factor. ScaleRect builds its output from
 * ScaleRow, one physical row at a time.
 */
#include "platform/Scaling.h"

#include <algorithm>
#include <cmath>

namespace {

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

int ScaleForDpi(double dpi)
{
    if (!(dpi >= 144))  // also NaN
        return 1;
    // 144 gives 1.5 + 0.5, so 2; 239 still gives 2, and 240 gives 3.
    double k = std::floor(dpi / DesignDpi + 0.5);
    // Compared before the cast, as a double too large for an int has no defined conversion.
    return k >= MaxScale ? MaxScale : int(k);
}

// Fills the rest of a pixel already begun, then whole pixels, then part of a last one. For k 3, x
// 4 and width 7 that is two of row[1], three of row[2] and two of row[3]. x must not be negative.
void ScaleRow(const TPixel* row, int k, int x, int width, TPixel* out)
{
    if (width <= 0)
        return;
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
    // from[whole] is read only when a part is left, as it may lie past the row's end.
    if (tail > 0)
        std::fill_n(out + whole * k, tail, from[whole]);
}

void ScaleRect(const TBitmap& bitmap, int k, const TRect& area, TPixel* out)
{
    int width = WidthOf(area);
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

int FitScale(int densityScale, int outerWidth, int outerHeight, int workWidth, int workHeight)
{
    int k = densityScale;
    // The products are 64-bit so that they cannot overflow. A window of 800 x 500 on 1920 x 1080
    // goes from 3 to 2, since 2400 is too wide and 1600 x 1000 fits.
    while (k > 1 && (int64_t(k) * outerWidth > workWidth || int64_t(k) * outerHeight > workHeight))
        --k;
    return std::max(k, 1);
}

int WindowScale(double dpi, int outerWidth, int outerHeight, int workWidth, int workHeight)
{
    return FitScale(ScaleForDpi(dpi), outerWidth, outerHeight, workWidth, workHeight);
}

int LogicalLength(int physical, int k) { return (physical + k - 1) / k; }

TSize OuterSize(TSize logicalClient, int k, TSize frame)
{
    return {logicalClient.cx * k + frame.cx, logicalClient.cy * k + frame.cy};
}

TSize DpiScaledSize(TSize client, int oldK, int newK, TSize newFrame)
{
    // A client 301 wide going from 2 to 3 shows 151 logical pixels and becomes 453, plus the new
    // frame, which is added unscaled.
    return OuterSize({LogicalLength(client.cx, oldK), LogicalLength(client.cy, oldK)}, newK, newFrame);
}

// The start of a span of length within [low, high), moved the least way.
static int PlaceSpan(int start, int length, int low, int high)
{
    if (start + length > high)
        start = high - length;
    // The low bound comes last and so wins: a length of 300 in [0, 200) is first moved to -100,
    // then back to 0.
    return std::max(start, low);
}

TRect PlaceInWorkArea(const TRect& window, const TRect& workArea)
{
    int width = WidthOf(window);
    int height = HeightOf(window);
    int left = PlaceSpan(window.Left, width, workArea.Left, workArea.Right);
    int top = PlaceSpan(window.Top, height, workArea.Top, workArea.Bottom);
    return {left, top, left + width, top + height};
}
