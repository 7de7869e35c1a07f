/*
 * Creates an image's bitmap lazily, on first use.
 */
#include "platform/ExtCtrls.h"

TBitmap* TPicture::Bitmap()
{
    if (!bitmap_)
        bitmap_ = std::make_unique<TBitmap>();
    return bitmap_.get();
}

TCanvas* TImage::Canvas()
{
    // A bitmap made earlier through Picture() keeps its size.
    if (!picture_.HasBitmap())
        picture_.Bitmap()->SetSize(Width(), Height());
    return picture_.Bitmap()->Canvas();
}
