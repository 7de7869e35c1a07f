// Starts a command on a private display, puts its window at the top-left
// corner at WIDTH x HEIGHT, then resizes it RUNS times, to a slightly smaller
// size and back by turns, and prints for each resize the milliseconds until
// the window's picture has settled: the last change the X DAMAGE extension
// reports before a quiet pause. Then asks the window to close.
//   resize-probe RUNS WIDTH HEIGHT -- COMMAND...
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#include "bench/ProbeCommand.h"
#include "tests/support/XDeleteWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// No change for this long after the last one: the picture has settled.
constexpr auto QuietPause = std::chrono::milliseconds(300);
// A picture that never changes after a resize ends the measurement.
constexpr auto GiveUp = std::chrono::seconds(10);
// How much smaller the window gets every other resize, on each side: enough
// to change the chart at k = 3 too.
constexpr int Shrink = 48;

struct TDamageWatch {
    Display* Connection;
    int EventBase;
};

// When the window's contents last changed before a quiet pause; none when
// they did not change at all.
std::optional<Clock::time_point> LastChangeBeforePause(const TDamageWatch& watch)
{
    std::optional<Clock::time_point> last;
    Clock::time_point start = Clock::now();
    while (true) {
        while (XPending(watch.Connection) > 0) {
            XEvent event;
            XNextEvent(watch.Connection, &event);
            if (event.type == watch.EventBase + XDamageNotify)
                last = Clock::now();
        }
        Clock::time_point deadline = last ? *last + QuietPause : start + GiveUp;
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return last;
        pollfd connection = {ConnectionNumber(watch.Connection), POLLIN, 0};
        poll(&connection, 1, int(left.count()));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: resize-probe RUNS WIDTH HEIGHT -- COMMAND...\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    int width = std::atoi(argv[2]);
    int height = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    TDamageWatch watch = {display, 0};
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &watch.EventBase, &errorBase)) {
        std::fprintf(stderr, "resize-probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);

    pid_t child = StartCommand(argv + 5);
    Window window = 0;
    while ((window = MappedTopLevel(display)) == 0) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "resize-probe: the command ended first\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XMoveResizeWindow(display, window, 0, 0, unsigned(width), unsigned(height));
    XFlush(display);
    LastChangeBeforePause(watch);

    int status = 0;
    for (int run = 0; run < runs; ++run) {
        int shrink = run % 2 == 0 ? Shrink : 0;
        Clock::time_point start = Clock::now();
        XResizeWindow(display, window, unsigned(width - shrink), unsigned(height - shrink));
        XFlush(display);
        std::optional<Clock::time_point> settled = LastChangeBeforePause(watch);
        if (!settled) {
            std::fprintf(stderr, "resize-probe: the picture did not change after a resize\n");
            status = 1;
            break;
        }
        std::chrono::duration<double, std::milli> elapsed = *settled - start;
        std::printf("%.2f\n", elapsed.count());
    }
    std::fflush(stdout);
    SendDeleteWindow(display, window);
    waitpid(child, nullptr, 0);
    return status;
}
