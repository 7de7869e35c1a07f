// The picture of a form as a canvas takes it: its client area at device
// pixels, each of the form's pixels a k x k square. Bitmaps here hold the
// canvas's own pixels, so a row goes to it as it is. Plain C++, so tests
// take it without a page.
#pragma once

#include "platform/Graphics.h"
#include "platform/ImagePlacement.h"

class TForm;

// The picture width x height as one image's bitmap already holds it: at
// k = 1, the one image on top that covers the whole canvas. Its Area is
// then the whole canvas and its Source the bitmap's pixels to put there;
// with no such image its Area is empty, and the frame is composed.
TImagePlacement WholeFramePlacement(TForm& form, int k, int width, int height);
