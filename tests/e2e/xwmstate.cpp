// xwmstate WINDOW-ID: marks a mapped window as a window manager would, with
// WM_STATE NormalState. Under Wine without a window manager, hiding a window
// otherwise waits two seconds for a manager that never answers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xwmstate WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xwmstate: cannot open the display\n");
        return 1;
    }
    Atom wmState = XInternAtom(display, "WM_STATE", False);
    long state[2] = {NormalState, None};  // no icon window
    XChangeProperty(display, Window(std::strtoul(argv[1], nullptr, 0)), wmState, wmState, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(state), 2);
    XCloseDisplay(display);
    return 0;
}
