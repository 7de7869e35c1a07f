#include "platform/web/CanvasFrame.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Scaling.h"

TImagePlacement WholeFramePlacement(TForm& form, int k, int width, int height)
{
    if (k != 1)
        return {};
    const TRect frame = {0, 0, width, height};
    // Any image that shows on top of the one that covers the frame is a
    // part of the picture the bitmap lacks.
    TImagePlacement whole;
    for (TImage* image : ImagesOf(form)) {
        TImagePlacement placement = PlacementOf(*image, frame, k);
        if (!IsEmpty(placement.Area))
            whole = Covers(placement.Area, frame) ? placement : TImagePlacement{};
    }
    return whole;
}
