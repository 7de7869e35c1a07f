// Pictures as PNG files: 8-bit RGB, stored without compression or packed
// by a small deflate of our own, so no library is needed to write one.
#pragma once

#include <string>

#include "platform/Graphics.h"

// The bytes of a PNG file of width x height pixels, rows top to bottom and
// pitch pixels apart. Empty when there is no pixel: a PNG has at least one.
std::string PngBytes(int width, int height, int pitch, const TPixel* pixels);

// The same file, its rows packed: a pixel repeated along its row or a row
// repeated below it (a picture enlarged by a whole factor has little else)
// is sent as a copy of what came before.
std::string PackedPngBytes(int width, int height, int pitch, const TPixel* pixels);
