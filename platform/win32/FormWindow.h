// The Win32 window that shows a TForm: its client area is the form's
// background with each image's bitmap on top, pixel for pixel, or each pixel
// a k x k square on a dense screen. It opens at the form's outer bounds, all
// k times larger, and follows the density of the monitor it is moved to.
#pragma once

#include "platform/Backend.h"

class TForm;
using HWND = struct HWND__*;  // as windows.h declares it, which must come last

// Null when the system refuses the window.
HWND CreateFormWindow(TForm& form);

// The window's client area in the screen's pixels, and its k.
TShownArea ShownAreaOf(HWND window);

// Has the window show the application's posted exceptions once its
// thread's message loop next runs.
void ShowPostedExceptionsLater(HWND window);
