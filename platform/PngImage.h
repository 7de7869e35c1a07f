// Pictures as PNG files: 8-bit RGB, deflated with zlib: the pictures the
// programs copy, and the files tools write at build time.
#pragma once

#include <string>

#include "platform/Graphics.h"

// How hard zlib works: the files a build writes once are as small as it
// makes them; a picture the user copies is made while they wait.
enum TPngCompression { pcSmallest, pcQuick };

// The bytes of a PNG file of width x height pixels, rows top to bottom and
// pitch pixels apart; with dotsPerInch, the density a document shows it at
// (a pHYs chunk). Empty when there is no pixel: a PNG has at least one.
std::string PngBytes(int width, int height, int pitch, const TPixel* pixels, int dotsPerInch = 0,
                     TPngCompression compression = pcSmallest);

// Dots per inch as the pixels per metre of a PNG's pHYs and a bitmap's
// header, rounded: 96 gives 3780.
int PixelsPerMetre(int dotsPerInch);
