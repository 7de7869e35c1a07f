// Pictures as PNG files: 8-bit RGB, stored without compression, so no
// library is needed to write one.
#pragma once

#include <string>

#include "platform/Graphics.h"

// The bytes of a PNG file of width x height pixels, rows top to bottom and
// pitch pixels apart. Empty when there is no pixel: a PNG has at least one.
std::string PngBytes(int width, int height, int pitch, const TPixel* pixels);
