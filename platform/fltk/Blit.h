// Putting an image's paint onto the FLTK window being drawn.
#pragma once

#include "platform/ImagePlacement.h"
#include "platform/fltk/BlitPath.h"
#include "platform/fltk/ShmSegment.h"

// How one window's pictures reach the X server: the server's pixel format
// and whether it can map our memory are asked on its first paint and kept,
// and the path is chosen from them and what the segment has done so far
// (ChooseBlitPath).
class TBlitter {
public:
    TBlitter() = default;
    TBlitter(const TBlitter&) = delete;
    TBlitter& operator=(const TBlitter&) = delete;
    ~TBlitter();

    // Puts the paint's area. At k = 1 with shared memory the first bitmap
    // shown moves into the segment; it must outlive the blitter.
    void Blit(const TImagePlacement& paint);

private:
    // False when the segment is refused.
    bool PutShared(const TImagePlacement& paint);

    TBlitFacts facts_;
    TShmSegment segment_;
    TBitmap* tenant_ = nullptr;  // the bitmap that keeps its pixels in the segment
};
