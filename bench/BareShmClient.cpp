// The floor of bench/resize.sh: a bare Xlib client whose window shows one
// image, filled whole and put with MIT-SHM once the events of a resize or
// an exposure have been read: one picture for a resize and the exposure
// that comes with it. Ends when asked to close.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// Two colours by turns, so that every picture differs from the one before.
constexpr uint32_t Colours[2] = {0x00FF00, 0x800000};

}  // namespace

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || !XShmQueryExtension(display)) {
        std::fprintf(stderr, "bare-shm-client: no X display with MIT-SHM\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    int screenWidth = DisplayWidth(display, screen);
    int screenHeight = DisplayHeight(display, screen);
    Visual* visual = DefaultVisual(display, screen);
    unsigned depth = unsigned(DefaultDepth(display, screen));

    // One segment as large as the screen, made before the window shows.
    XShmSegmentInfo segment{};
    segment.shmid = shmget(IPC_PRIVATE, size_t(screenWidth) * size_t(screenHeight) * 4,
                           IPC_CREAT | 0600);
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = True;
    XShmAttach(display, &segment);
    XSync(display, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);

    XSetWindowAttributes attributes{};
    attributes.event_mask = StructureNotifyMask | ExposureMask;
    int width = 858, height = 457;
    Window window = XCreateWindow(display, RootWindow(display, screen), 263, 279,
                                  unsigned(width), unsigned(height), 0, int(depth), InputOutput,
                                  visual, CWEventMask, &attributes);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);

    bool dirty = false;
    bool open = true;
    for (int frame = 0; open;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ConfigureNotify &&
            (event.xconfigure.width != width || event.xconfigure.height != height)) {
            width = std::min(event.xconfigure.width, screenWidth);
            height = std::min(event.xconfigure.height, screenHeight);
            dirty = true;
        } else if (event.type == Expose) {
            dirty = true;
        } else if (event.type == ClientMessage &&
                   Atom(event.xclient.data.l[0]) == deleteWindow) {
            open = false;
        }
        if (event.type == ConfigureNotify)
            XSync(display, False);  // its exposure is read with it
        if (!dirty || XPending(display) > 0)
            continue;
        XImage* image = XShmCreateImage(display, visual, depth, ZPixmap, segment.shmaddr,
                                        &segment, unsigned(width), unsigned(height));
        auto* pixels = reinterpret_cast<uint32_t*>(segment.shmaddr);
        std::fill_n(pixels, size_t(width) * size_t(height), Colours[frame++ % 2]);
        XShmPutImage(display, window, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height),
                     False);
        XSync(display, False);  // the server has read the segment before it changes again
        image->data = nullptr;
        XDestroyImage(image);
        dirty = false;
    }
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    XCloseDisplay(display);
    return 0;
}
