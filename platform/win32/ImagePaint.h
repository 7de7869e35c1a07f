// Painting an image's bitmap onto a window's device context.
#pragma once

class TImage;
using HDC = struct HDC__*;  // as windows.h declares it, which must come last
struct tagRECT;

// The part of the image's bitmap inside dirty, a rectangle of the client
// area, in one call: the rows go as they are stored.
void PaintImage(HDC dc, TImage& image, const tagRECT& dirty);
