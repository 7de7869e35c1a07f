// Our top-level windows as the window manager sees them, beyond what FLTK
// tells it.
#pragma once

#include <FL/Fl_Window.H>

// Shows the window with names that every window manager decodes to its label
// (FLTK types the UTF-8 bytes of the old WM_NAME as Latin-1).
void ShowTopLevel(Fl_Window& window);
