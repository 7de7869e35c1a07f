/*
 * Each object's lifetime brackets a swap of Xlib's process-wide error handler; handler and object
 * share one static record, reset at construction.
 */
#include "platform/fltk/ShmAttachErrors.h"

namespace {

// The watch's state, where Xlib's plain handler function finds it.
struct TWatch {
    int ShmOpcode = 0;
    bool Refused = false;
    XErrorHandler Previous = nullptr;
} watch;

int NoteRefusal(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadAccess && error->request_code == watch.ShmOpcode) {
        watch.Refused = true;
        return 0;
    }
    return watch.Previous(display, error);
}

}  // namespace

TShmAttachErrors::TShmAttachErrors(int shmOpcode)
{
    watch.ShmOpcode = shmOpcode;
    watch.Refused = false;
    watch.Previous = XSetErrorHandler(NoteRefusal);
}

// Errors surface only as Xlib reads them, so XSync first or late ones reach the restored handler.
TShmAttachErrors::~TShmAttachErrors() { XSetErrorHandler(watch.Previous); }

bool TShmAttachErrors::Refused() const { return watch.Refused; }
