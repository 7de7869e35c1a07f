// Pictures as PNG files: 8-bit RGB, deflated with zlib. For the tools that
// write files at build time and for the tests; no program links it.
#pragma once

#include <string>

#include "platform/Graphics.h"

// The bytes of a PNG file of width x height pixels, rows top to bottom and
// pitch pixels apart. Empty when there is no pixel: a PNG has at least one.
std::string PngBytes(int width, int height, int pitch, const TPixel* pixels);
