// xclose WINDOW-ID: closes a window as its title bar's close button would.
#include <cstdio>
#include <cstdlib>

#include "tests/support/XDeleteWindow.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: xclose WINDOW-ID\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xclose: cannot open the display\n");
        return 1;
    }
    SendDeleteWindow(display, Window(std::strtoul(argv[1], nullptr, 0)));
    XCloseDisplay(display);
    return 0;
}
