// Shared memory (MIT-SHM) between the program and a local X server: a
// picture written into it reaches the window with one copy by the server,
// none of it through the connection.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

#include "platform/Graphics.h"

// Whether the server can map our memory: it offers MIT-SHM, keeps pixels in
// this machine's byte order, and is reached through a Unix socket (not over
// ssh or TCP, where it would map another machine's memory).
bool CanShareMemory(Display* display);

// One window's segment. Made on first use and again only when it must grow
// or is far larger than needed; released with the window, and marked for
// removal as soon as it can be, so that the system frees it even if the
// program or the server dies.
class TShmSegment {
public:
    TShmSegment() = default;
    TShmSegment(const TShmSegment&) = delete;
    TShmSegment& operator=(const TShmSegment&) = delete;
    ~TShmSegment() { Release(); }

    // Room for count pixels from the segment's start. Null when the system
    // or the server refuses a segment.
    TPixel* Room(Display* display, size_t count);
    // Whether Room keeps the segment for count pixels: not when it is too
    // small or far too large.
    bool Fits(Display* display, size_t count) const;
    size_t Size() const { return size_; }
    // Has the server copy the rectangle from of a picture stored from the
    // segment's start, its rows pitch pixels apart, to (x, y) of the
    // drawable. Returns once the server has read it: the memory may change.
    void Put(Drawable drawable, GC gc, const XVisualInfo& visual, int pitch, const TRect& from,
             int x, int y);
    void Release();

private:
    bool Make(Display* display, size_t pixels);

    Display* display_ = nullptr;
    XShmSegmentInfo info_{};
    size_t size_ = 0;  // in pixels; 0 while there is no segment
};
