#include "platform/fltk/TopLevel.h"

#include <FL/filename.H>
#include <FL/x.H>
#include <X11/Xutil.h>

void ShowTopLevel(Fl_Window& window)
{
    Display* display = fl_display;
    // FLTK maps the window as it creates it; held off by the grab, a window
    // manager reads the properties only once they are all there.
    XGrabServer(display);
    window.show();
    Window xid = fl_xid(&window);
    const char* name = window.label() != nullptr ? window.label() : "";
    const char* iconName = window.iconlabel() != nullptr ? window.iconlabel() : fl_filename_name(name);
    Xutf8SetWMProperties(display, xid, name, iconName, nullptr, 0, nullptr, nullptr, nullptr);
    XUngrabServer(display);
    XFlush(display);
}
