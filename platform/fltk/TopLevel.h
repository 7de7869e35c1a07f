// Our top-level windows as the window manager sees them, beyond what FLTK
// tells it.
#pragma once

#include <FL/Fl_Window.H>

// Shows the window in the application's window class, with names that every
// window manager decodes to its label (FLTK types the UTF-8 bytes of the old
// WM_NAME as Latin-1) and marks a dialog as one. FLTK itself makes a modal
// window transient for the window shown before it.
void ShowTopLevel(Fl_Window& window, bool dialog);
