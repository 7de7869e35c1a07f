// Pictures as PNG files: 8-bit RGB, deflated with zlib: the pictures the
// programs copy, and the files tools write at build time.
#pragma once

#include <string>

#include "platform/Graphics.h"

// The bytes of a PNG file of width x height pixels, rows top to bottom and
// pitch pixels apart; with dotsPerInch, the density a document shows it at
// (a pHYs chunk). Empty when there is no pixel: a PNG has at least one.
std::string PngBytes(int width, int height, int pitch, const TPixel* pixels, int dotsPerInch = 0);

// Dots per inch as the pixels per metre of a PNG's pHYs and a bitmap's
// header, rounded: 96 gives 3780.
int PixelsPerMetre(int dotsPerInch);
