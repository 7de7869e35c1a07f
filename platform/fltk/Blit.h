// Copying a bitmap onto the FLTK window being drawn, each of its pixels a
// k x k square.
#pragma once

#include "platform/Graphics.h"
#include "platform/fltk/ShmSegment.h"

// How one window's pictures reach the X server, chosen on its first paint
// and kept. A server that stores pixels as the bitmap does takes them
// straight: through shared memory where it can map ours (from the second
// picture on), by the connection otherwise. Any other pixel format goes
// through FLTK's conversion.
class TBlitter {
public:
    TBlitter() = default;
    TBlitter(const TBlitter&) = delete;
    TBlitter& operator=(const TBlitter&) = delete;
    ~TBlitter();

    // Fills area, a rectangle of the window being drawn, from the bitmap
    // whose top-left corner lies at (left, top), each of its pixels k x k;
    // area lies within the bitmap so enlarged. At k = 1 with shared memory
    // the first bitmap shown moves into the segment; it must outlive the
    // blitter.
    void Blit(TBitmap& bitmap, int left, int top, int k, const TRect& area);

private:
    enum class TPath { Unchosen, SharedMemory, Connection, Fltk };

    // False when the picture must take the connection.
    bool PutShared(TBitmap& bitmap, int left, int top, int k, const TRect& area);

    TPath path_ = TPath::Unchosen;
    TShmSegment segment_;
    TBitmap* tenant_ = nullptr;  // the bitmap that keeps its pixels in the segment
};
