// Whole-number scaling for screens of high pixel density, as Windows does for
// programs that know nothing of it: every pixel the program draws becomes
// k x k pixels of the screen. Every display takes k by the same rule. No
// toolkit in here, so tests and benchmarks reach it without a display.
#pragma once

#include <cstdint>

#include "platform/Forms.h"
#include "platform/Graphics.h"

// The largest factor: four times 96 pixels per inch and more.
constexpr int MaxScale = 4;
// The density a program of this age was drawn for, at which k is 1.
constexpr int DesignDpi = 96;

struct TSize {
    int cx = 0;
    int cy = 0;
};

// k for a screen of dpi pixels per inch: 1 below 144 (or for no number at
// all), otherwise dpi / 96 rounded to the nearest whole number, halves up,
// and at most MaxScale.
int ScaleForDpi(double dpi);

// The k a window gets whose outer size, frame included, is given: the
// density's, or the largest smaller one at which k times the window fits
// the work area; never below 1.
int FitScale(int densityScale, int outerWidth, int outerHeight, int workWidth, int workHeight);

// The one rule of every display: the k of a main window of the given outer
// size at k = 1, on a screen of dpi with the given work area.
int WindowScale(double dpi, int outerWidth, int outerHeight, int workWidth, int workHeight);

// The logical pixels a length of physical pixels shows at k: a part of one
// at the right or bottom edge still counts as one.
int LogicalLength(int physical, int k);

// The outer size of a window whose client area shows logicalClient pixels,
// each k x k, in a frame that adds frame to it.
TSize OuterSize(TSize logicalClient, int k, TSize frame);

// The outer size a window takes when its screen's k changes from oldK to
// newK: the same logical client area, in the frame of the new density.
TSize DpiScaledSize(TSize client, int oldK, int newK, TSize newFrame);

// Where window goes: where it is when it lies within the work area,
// otherwise moved the least distance into it; one larger than the work area
// keeps its top-left corner (caption and system menu) inside.
TRect PlaceInWorkArea(const TRect& window, const TRect& workArea);

// An enlarged picture goes to the screen this many rows at a time, so that
// it is never made whole a second time.
constexpr int ScaleStripHeight = 32;

// Physical pixels [x, x + width) of a row drawn k times larger from row:
// pixel x shows row[x / k].
void ScaleRow(const TPixel* row, int k, int x, int width, TPixel* out);

// The pixels of area, a rectangle of the bitmap drawn k times larger, row
// after row into out with no gap; at k = 1 a plain copy.
void ScaleRect(const TBitmap& bitmap, int k, const TRect& area, TPixel* out);

// The icon k times larger, each pixel a k x k square.
TIcon ScaleIcon(const TIcon& icon, int k);
