#include "platform/fltk/BlitPath.h"

TBlitPath ChooseBlitPath(const TBlitFacts& facts)
{
    if (!facts.ServerTakesOurPixels)
        return TBlitPath::Fltk;
    // A fresh segment's pages cost more to fault in than the first picture
    // to send, and start-up would wait for them: the segment comes with the
    // next. A refused one is not asked for again.
    if (!facts.CanShareMemory || facts.FirstPicture || facts.SegmentRefused)
        return TBlitPath::Connection;
    // At k = 1 the bitmap itself lives in the segment, which holds one.
    if (facts.Scale == 1 && facts.SegmentHoldsAnother)
        return TBlitPath::Connection;
    return TBlitPath::SharedMemory;
}
