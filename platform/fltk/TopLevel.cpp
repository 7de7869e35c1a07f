#include "platform/fltk/TopLevel.h"

#include <FL/filename.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include "platform/Forms.h"

void ShowTopLevel(Fl_Window& window, bool dialog)
{
    Display* display = fl_display;
    Atom windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom dialogType = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // FLTK maps the window as it creates it; held off by the grab, a window
    // manager reads the properties only once they are all there.
    XGrabServer(display);
    const std::string& windowClass = Application->WindowClass;
    window.xclass(windowClass.empty() ? nullptr : windowClass.c_str());
    window.show();
    Window xid = fl_xid(&window);
    const char* name = window.label() != nullptr ? window.label() : "";
    const char* iconName =
        window.iconlabel() != nullptr ? window.iconlabel() : fl_filename_name(name);
    Xutf8SetWMProperties(display, xid, name, iconName, nullptr, 0, nullptr, nullptr, nullptr);
    if (dialog)
        XChangeProperty(display, xid, windowType, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&dialogType), 1);
    XUngrabServer(display);
    XFlush(display);
}
