// Painting an image's bitmap onto a window's device context.
#pragma once

class TImage;
using HDC = struct HDC__*;  // as windows.h declares it, which must come last
struct tagRECT;

// The part of the image's bitmap inside dirty, a rectangle of the client
// area, each of its pixels a k x k square: at k = 1 in one call, the rows
// going as they are stored; larger, in strips enlarged from the bitmap.
void PaintImage(HDC dc, TImage& image, const tagRECT& dirty, int k);
