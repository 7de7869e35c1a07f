#include "app/MainIcon.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

// The sixteen colours of the icon's palette. The outline and axis colours
// come before the fills: where a smaller icon merges pixels, the earliest
// colour wins, so no 1-pixel line is lost.
constexpr TColor Palette[16] = {
    RGBColor(0, 0, 0),       RGBColor(128, 0, 0),   RGBColor(0, 128, 0),   RGBColor(128, 128, 0),
    RGBColor(0, 0, 128),     RGBColor(128, 0, 128), RGBColor(0, 128, 128), RGBColor(192, 192, 192),
    RGBColor(128, 128, 128), RGBColor(255, 0, 0),   RGBColor(0, 255, 0),   RGBColor(255, 255, 0),
    RGBColor(0, 0, 255),     RGBColor(255, 0, 255), RGBColor(0, 255, 255), RGBColor(255, 255, 255),
};

// A small Gantt chart, one palette index (a hex digit) per pixel.
constexpr std::string_view Rows[MainIconSize] = {
    "00000000000000000000000000000000",
    "0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAA111111111111111111AAAA0",
    "0AAA1AAAA1BBBBBBB1EEEEEEEE1AAAA0",
    "0AAA1AAAA1BBBBBBB1EEEEEEEE1AAAA0",
    "0AAA1AAAA1BBBBBBB1EEEEEEEE1AAAA0",
    "0AAA1AAAA1BBBBBBB1EEEEEEEE1AAAA0",
    "0AAA1AAAA1BBBBBBB1EEEEEEEE1AAAA0",
    "0AAA1AAAA1BBBBBBB1EEEEEEEE1AAAA0",
    "0AAA1111111111111111111111111AA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1AAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAA1111111111111111111111111AA0",
    "0AAA1BBBBBBB1CCCCCCCCC1DDDDD1AA0",
    "0AAA1BBBBBBB1CCCCCCCCC1DDDDD1AA0",
    "0AAA1BBBBBBB1CCCCCCCCC1DDDDD1AA0",
    "0AAA1BBBBBBB1CCCCCCCCC1DDDDD1AA0",
    "0AAA1BBBBBBB1CCCCCCCCC1DDDDD1AA0",
    "0AAA1BBBBBBB1CCCCCCCCC1DDDDD1AA0",
    "0AAA1111111111111111111111111AA0",
    "0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "0AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA0",
    "00000000000000000000000000000000",
};

int PaletteIndex(char digit) { return digit <= '9' ? digit - '0' : digit - 'A' + 10; }

// Enlarged, each pixel shows the design pixel under it: at a multiple of 32
// whole k x k blocks, at 48 design pixels one or two pixels wide. Shrunk,
// each design pixel lands on one pixel, which shows the earliest colour of
// those landing on it: nearest-neighbour would drop every other line at 16.
std::vector<int> Indices(int size)
{
    std::vector<int> index(size_t(size) * size_t(size), int(std::size(Palette)));
    auto at = [size](int x, int y) { return size_t(y) * size_t(size) + size_t(x); };
    if (size >= MainIconSize) {
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                index[at(x, y)] = PaletteIndex(Rows[y * MainIconSize / size][x * MainIconSize / size]);
        return index;
    }
    for (int y = 0; y < MainIconSize; ++y)
        for (int x = 0; x < MainIconSize; ++x) {
            int& shown = index[at(x * size / MainIconSize, y * size / MainIconSize)];
            shown = std::min(shown, PaletteIndex(Rows[y][x]));
        }
    return index;
}

}  // namespace

TIcon MainIcon(int size)
{
    TIcon icon;
    icon.Width = size;
    icon.Height = size;
    for (int i : Indices(size))
        icon.Pixels.push_back(Palette[i]);
    return icon;
}
