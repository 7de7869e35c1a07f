// Starts a command on a private display and reports, in milliseconds, when
// a pixel of its first mapped top-level window first shows the awaited
// colour; then asks the window to close and waits for the command to end.
//   startup-probe X Y RRGGBB -- COMMAND...
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/ProbeCommand.h"
#include "tests/support/XDeleteWindow.h"

namespace {

bool PixelIs(Display* display, Window window, int x, int y, unsigned long rgb)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == rgb;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: startup-probe X Y RRGGBB -- COMMAND...\n");
        return 2;
    }
    int x = std::atoi(argv[1]);
    int y = std::atoi(argv[2]);
    unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    XSetErrorHandler(IgnoreXErrors);

    auto start = std::chrono::steady_clock::now();
    pid_t child = StartCommand(argv + 5);
    Window window = 0;
    while (true) {
        if (window == 0)
            window = MappedTopLevel(display);
        if (window != 0 && PixelIs(display, window, x, y, rgb))
            break;
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "startup-probe: the command ended first\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.2f\n", elapsed.count());
    std::fflush(stdout);
    SendDeleteWindow(display, window);
    int status = 0;
    waitpid(child, &status, 0);
    return 0;
}
