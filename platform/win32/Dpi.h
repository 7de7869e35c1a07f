// The screen's density on Windows. The functions that tell it came with
// later versions of Windows; each is looked up as the program runs, so that
// none is imported and the program still starts on Windows 7.
#pragma once

#include "platform/Scaling.h"

using HWND = struct HWND__*;  // as windows.h declares them, which must come last
using HMONITOR = struct HMONITOR__*;

// Makes the process draw for the screen's real density, unless it already
// does: its manifest says so to Windows, but not to every Wine. Called
// before the first window or box.
void BecomeDpiAware();

// The monitor's pixels per inch: the system's where Windows knows no
// density per monitor, 96 where it knows none at all.
unsigned MonitorDpi(HMONITOR monitor);

// The density of the monitor that the window is on.
unsigned WindowDpi(HWND window);

// What a frame of these styles adds to a client area at dpi.
TSize FrameSize(unsigned long style, unsigned long exStyle, unsigned dpi);
