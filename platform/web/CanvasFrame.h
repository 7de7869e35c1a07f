// The picture of a form as a canvas takes it: its client area at device
// pixels, each of the form's pixels a k x k square, every pixel four bytes
// red, green, blue and alpha. Plain C++, so tests take it without a page.
#pragma once

#include <cstdint>
#include <vector>

class TForm;

// A canvas pixel in the order of the bytes in memory, as a little-endian
// word: what ImageData reads from WebAssembly's memory without a copy.
using TCanvasPixel = uint32_t;

// The form's colour where no image lies, each image's bitmap on top; width x
// height pixels into frame, which keeps its storage when it is large enough.
void ComposeFrame(TForm& form, int k, int width, int height, std::vector<TCanvasPixel>& frame);
