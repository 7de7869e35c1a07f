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

}  // namespace

int ScaleForDpi(const char* dpi)
{
    if (dpi == nullptr)
        return 1;
    double value = ParseDpi(dpi);
    if (!(value >= 144))  // also NaN
        return 1;
    double k = std::floor(value / 96 + 0.5);
    return k >= MaxScale ? MaxScale : int(k);
}

void ScaleRow(const TColor* row, int k, int x, int width, TColor* out)
{
    const TColor* from = row + x / k;
    int copies = k - x % k;  // of the first source pixel, cut by x
    TColor* end = out + width;
    while (out < end) {
        int n = std::min(copies, int(end - out));
        std::fill_n(out, n, *from++);
        out += n;
        copies = k;
    }
}

TIcon ScaleIcon(const TIcon& icon, int k)
{
    TIcon scaled;
    scaled.Width = icon.Width * k;
    scaled.Height = icon.Height * k;
    scaled.Pixels.resize(size_t(scaled.Width) * size_t(scaled.Height));
    for (int y = 0; y < scaled.Height; ++y)
        ScaleRow(icon.Pixels.data() + size_t(y / k) * size_t(icon.Width), k, 0, scaled.Width,
                 scaled.Pixels.data() + size_t(y) * size_t(scaled.Width));
    return scaled;
}
