// Whole-number scaling for screens of high pixel density, as Windows does for
// programs that know nothing of it: every pixel the program draws becomes
// k x k pixels of the screen. No toolkit in here, so tests and benchmarks
// reach it without a display.
#pragma once

#include <cstdint>

#include "platform/Forms.h"
#include "platform/Graphics.h"

// The largest factor: four times 96 pixels per inch and more.
constexpr int MaxScale = 4;

// k for the value of the X resource Xft.dpi (null when the desktop sets
// none), read as Xft reads it: the number its start spells to strtod in the
// C locale. 1 when there is none or it is below 144, otherwise dpi / 96
// rounded to the nearest whole number, halves up, and at most MaxScale.
int ScaleForDpi(const char* dpi);

// The k a window gets whose outer size, frame included, is given: the
// density's, or the largest smaller one at which k times the window fits
// the work area; never below 1.
int FitScale(int densityScale, int outerWidth, int outerHeight, int workWidth, int workHeight);

// Physical pixels [x, x + width) of a row drawn k times larger from row:
// pixel x shows row[x / k].
void ScaleRow(const TPixel* row, int k, int x, int width, TPixel* out);

// The pixels of area, a rectangle of the bitmap drawn k times larger, row
// after row into out with no gap; at k = 1 a plain copy.
void ScaleRect(const TBitmap& bitmap, int k, const TRect& area, TPixel* out);

// The icon k times larger, each pixel a k x k square.
TIcon ScaleIcon(const TIcon& icon, int k);
