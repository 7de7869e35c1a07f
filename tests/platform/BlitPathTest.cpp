// The way an X11 window's picture reaches the server: FLTK's conversion for
// a pixel format not ours, shared memory from the second picture on where
// the server can map it and has never refused it, the connection otherwise.
#include <gtest/gtest.h>

#include "platform/fltk/BlitPath.h"

namespace {

const char* NameOf(TBlitPath path)
{
    switch (path) {
    case TBlitPath::SharedMemory: return "shared memory";
    case TBlitPath::Connection: return "connection";
    case TBlitPath::Fltk: return "FLTK";
    }
    return "?";
}

TEST(BlitPathTest, ChoosesFromTheServerAndWhatTheSegmentDid)
{
    constexpr bool yes = true, no = false;
    struct {
        bool OurPixels, CanShare, First, Refused;
        int K;
        bool HoldsAnother;
        TBlitPath Path;
    } const cases[] = {
        // our pixels, can share, first, refused, k, another in the segment
        {no, yes, no, no, 1, no, TBlitPath::Fltk},  // another format, whatever else holds
        {no, yes, yes, no, 2, no, TBlitPath::Fltk},
        {no, no, no, yes, 3, yes, TBlitPath::Fltk},
        {yes, yes, yes, no, 1, no, TBlitPath::Connection},  // the first picture
        {yes, yes, yes, no, 3, no, TBlitPath::Connection},
        {yes, yes, no, no, 1, no, TBlitPath::SharedMemory},  // from the second
        {yes, yes, no, no, 2, no, TBlitPath::SharedMemory},
        {yes, yes, no, no, 4, no, TBlitPath::SharedMemory},
        {yes, no, no, no, 1, no, TBlitPath::Connection},  // remote, foreign byte order or no MIT-SHM
        {yes, no, no, no, 2, no, TBlitPath::Connection},
        {yes, yes, no, yes, 1, no, TBlitPath::Connection},  // refused once: for good
        {yes, yes, no, yes, 3, no, TBlitPath::Connection},
        {yes, yes, no, no, 1, yes, TBlitPath::Connection},  // the segment holds another bitmap
        {yes, yes, no, no, 2, yes, TBlitPath::SharedMemory},  // enlarged: the segment is scratch
    };
    for (const auto& c : cases) {
        TBlitFacts facts;
        facts.ServerTakesOurPixels = c.OurPixels;
        facts.CanShareMemory = c.CanShare;
        facts.FirstPicture = c.First;
        facts.SegmentRefused = c.Refused;
        facts.Scale = c.K;
        facts.SegmentHoldsAnother = c.HoldsAnother;
        EXPECT_STREQ(NameOf(ChooseBlitPath(facts)), NameOf(c.Path))
            << "our pixels " << c.OurPixels << ", can share " << c.CanShare << ", first " << c.First
            << ", refused " << c.Refused << ", k " << c.K << ", another in the segment "
            << c.HoldsAnother;
    }
}

}  // namespace
