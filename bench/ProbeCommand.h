// What the X11 probes of bench/ share: the command they start and time, and
// its window, found as the first mapped top-level window of a private
// display that has no window manager.
#pragma once

#include <X11/Xlib.h>
#include <unistd.h>

// The process id of the command argv[0], argv[1]... started in the background.
inline pid_t StartCommand(char** argv)
{
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return child;
}

// 0 while there is none.
inline Window MappedTopLevel(Display* display)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.c_class == InputOutput)
                found = children[i];
        }
        XFree(children);
    }
    return found;
}

inline int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go
