// Copying a bitmap onto the FLTK window being drawn.
#pragma once

#include "platform/Graphics.h"

// Draws the top-left width x height pixels of the bitmap with their corner
// at (x, y), each pixel as a k x k square.
void BlitBitmap(const TBitmap& bitmap, int x, int y, int width, int height, int k);
