#include "platform/web/CanvasFrame.h"

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Scaling.h"

namespace {

// The image's part of the frame: its bitmap enlarged, cut to the frame.
// Each row of the bitmap is enlarged once; the rows below it that show it
// again are copies.
void ComposeImage(TImage& image, int k, int width, int height, TPixel* frame)
{
    TImagePaint paint = PaintOf(image, {0, 0, width, height}, k);
    if (IsEmpty(paint.Area))
        return;
    int areaWidth = WidthOf(paint.Area);
    int lastRow = -1;
    for (int y = paint.Area.Top; y < paint.Area.Bottom; ++y) {
        TPixel* out = frame + size_t(y) * size_t(width) + size_t(paint.Area.Left);
        int bitmapRow = (paint.Source.Top + y - paint.Area.Top) / k;
        if (bitmapRow == lastRow) {
            std::copy_n(out - width, areaWidth, out);
            continue;
        }
        lastRow = bitmapRow;
        ScaleRow(paint.Bitmap->ScanLine(bitmapRow), k, paint.Source.Left, areaWidth, out);
    }
}

}  // namespace

TImagePaint WholeFramePaint(TForm& form, int k, int width, int height)
{
    if (k != 1)
        return {};
    const TRect frame = {0, 0, width, height};
    // Any image that shows on top of the one that covers the frame is a
    // part of the picture the bitmap lacks.
    TImagePaint whole;
    for (TImage* image : ImagesOf(form)) {
        TImagePaint paint = PaintOf(*image, frame, k);
        if (!IsEmpty(paint.Area))
            whole = Covers(paint.Area, frame) ? paint : TImagePaint{};
    }
    return whole;
}

void ComposeFrame(TForm& form, int k, int width, int height, std::vector<TPixel>& frame)
{
    size_t size = size_t(width) * size_t(height);
    if (frame.size() < size)
        frame.resize(size);
    std::vector<TImage*> images = ImagesOf(form);
    if (!AnyImageCovers(images, {0, 0, width, height}, k))
        std::fill_n(frame.begin(), size, PixelOf(form.Color));
    for (TImage* image : images)
        ComposeImage(*image, k, width, height, frame.data());
}
