// Which part of an image's bitmap a window puts where when part of it is to
// be drawn again, each pixel of the bitmap a k x k square: worked out here
// once for every display, which only hands the result to its own drawing
// calls. Nothing is drawn here, and no toolkit is in here, so tests reach it
// without a display.
#pragma once

#include <functional>
#include <vector>

#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

class TForm;

// The form's images, bottom to top.
std::vector<TImage*> ImagesOf(TForm& form);

// The part of the window an image's bitmap shows at k: the image's bounds,
// cut to its bitmap's size, k times larger. Empty while it has no bitmap,
// or either has no pixels.
TRect ShownRect(TImage& image, int k);

// What of dirty, a rectangle of the window, shows the form's colour at k:
// every pixel no image's bitmap shows on (ShownRect), as rectangles that do
// not overlap, and none where bitmaps cover it all, so that no pixel is
// filled only to be drawn over, k * k times over on a dense screen.
std::vector<TRect> BackgroundRects(TForm& form, const TRect& dirty, int k);

// Where one image's bitmap goes when a window is drawn again.
struct TImagePlacement {
    TBitmap* Bitmap = nullptr;
    int Scale = 1;
    TRect Area;    // the window's pixels to put; empty when there are none
    TRect Source;  // the same pixels in the bitmap enlarged k times
};

// What of the image dirty, a rectangle of the window, needs at k.
TImagePlacement PlacementOf(TImage& image, const TRect& dirty, int k);

// The picture of the form's client area at k, as its window shows it: the
// form's colour where no image lies, each image's bitmap on top; width x
// height pixels into frame, which keeps its storage when it is large enough.
void ComposeFrame(TForm& form, int k, int width, int height, std::vector<TPixel>& frame);

// Where a strip goes in the window, and its pixels, row after row with no
// gap.
using TPutStrip = std::function<void(const TRect& place, const TPixel* pixels)>;

// Enlarges the placement's area at its k in strips of ScaleStripHeight rows
// or fewer, top to bottom, each handed to put as soon as it is made, so that
// the area is never made whole a second time.
void PutInStrips(const TImagePlacement& placement, const TPutStrip& put);
