// The Win32 window that shows a TForm: created at the form's outer bounds,
// its client area is the form's background with each image's bitmap on top,
// pixel for pixel.
#pragma once

class TForm;
using HWND = struct HWND__*;  // as windows.h declares it, which must come last

// Null when the system refuses the window.
HWND CreateFormWindow(TForm& form);
