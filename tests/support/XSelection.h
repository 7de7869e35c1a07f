// What the owner of an X selection does, as the tools that own one (a
// drag's source, a clipboard manager) need it.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A server time stamp, which owning a selection takes: that of a change to
// a property of WINDOW, which must select PropertyChangeMask.
inline Time ServerTime(Display* display, Window window)
{
    unsigned char nothing = 0;
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeAppend, &nothing, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// Tells the requestor that the request is done: its answer in PROPERTY, or
// None for a refusal.
inline void ReplyToRequest(Display* display, const XSelectionRequestEvent& request, Atom property)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = property;
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}
