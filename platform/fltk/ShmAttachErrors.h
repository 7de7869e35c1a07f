// The X errors that come while a shared-memory segment is attached: the
// server's refusal of it, BadAccess to a request of MIT-SHM (it cannot map
// the segment, or the one it mapped is too small to take a picture from),
// is noted; any other error goes on to the handler that was there, as if
// none were watching. Needs no display, so tests take it on its own.
#pragma once

#include <X11/Xlib.h>

// Watches from its making to its end; Xlib reports errors through a plain
// function, so one at a time.
class TShmAttachErrors {
public:
    // shmOpcode: the major opcode of MIT-SHM on the display watched.
    explicit TShmAttachErrors(int shmOpcode);
    ~TShmAttachErrors();
    TShmAttachErrors(const TShmAttachErrors&) = delete;
    TShmAttachErrors& operator=(const TShmAttachErrors&) = delete;

    // Whether the server has refused the segment so far.
    bool Refused() const;
};
