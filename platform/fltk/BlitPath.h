// Which way a window's picture reaches the X server. No X in here, so tests
// reach the choice without a display.
#pragma once

enum class TBlitPath {
    SharedMemory,  // written into a segment the server maps: no copy through the connection
    Connection,    // sent through the connection in the server's own format
    Fltk,          // through FLTK's conversion to whatever the server keeps
};

// What the choice rests on, as a window's blitter knows it at one picture.
struct TBlitFacts {
    // The server stores pixels as the bitmap does: 32 bits each, red, green
    // and blue from the high byte down.
    bool ServerTakesOurPixels = false;
    // The server can map our memory: local, in our byte order, with MIT-SHM.
    bool CanShareMemory = false;
    bool FirstPicture = true;  // the window's first
    // The system or the server refused a segment for one of the window's
    // pictures before.
    bool SegmentRefused = false;
    int Scale = 1;
    // Another bitmap keeps its pixels in the window's segment.
    bool SegmentHoldsAnother = false;
};

TBlitPath ChooseBlitPath(const TBlitFacts& facts);
