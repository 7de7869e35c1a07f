#include "platform/web/CanvasFrame.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Scaling.h"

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
