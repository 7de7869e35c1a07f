// xcover X Y WIDTH HEIGHT: lays a window of its own over that part of the
// screen, magenta, a colour no chart has, until the server shows it; then
// takes it away, so that whatever lay under it is exposed and must be
// painted again.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The pixel of magenta on this server, whatever its depth.
unsigned long Magenta(Display* display)
{
    XColor magenta{};
    magenta.red = magenta.blue = 0xFFFF;
    XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &magenta);
    return magenta.pixel;
}

bool Shows(Display* display, int x, int y, unsigned long pixel)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    bool shown = XGetPixel(image, 0, 0) == pixel;
    XDestroyImage(image);
    return shown;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: xcover X Y WIDTH HEIGHT\n");
        return 2;
    }
    int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xcover: cannot open the display\n");
        return 1;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;  // placed as asked, window manager or not
    unsigned long magenta = Magenta(display);
    attributes.background_pixel = magenta;
    Window cover = XCreateWindow(display, DefaultRootWindow(display), x, y, unsigned(width),
                                 unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                 CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    bool shown = Shows(display, x + width / 2, y + height / 2, magenta);
    XDestroyWindow(display, cover);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "xcover: the cover did not show\n");
        return 1;
    }
    return 0;
}
