// The image control: a rectangle on a form that shows a kept bitmap.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Graphics.h"

class TPicture {
public:
    // The picture's bitmap, made empty on first use.
    TBitmap* Bitmap();
    bool HasBitmap() const { return bitmap_ != nullptr; }

private:
    std::unique_ptr<TBitmap> bitmap_;
};

class TImage : public TControl {
public:
    TPicture* Picture() { return &picture_; }
    // The bitmap's canvas; an image without a picture first gets a bitmap of
    // its own size.
    TCanvas* Canvas();

private:
    TPicture picture_;
};
