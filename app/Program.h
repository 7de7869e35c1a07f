// The program's whole run, from the start of its entry to the exit code.
#pragma once

// Builds the application and its main window, gives the window what
// prepare adds to it before it shows (the desktop's commands), runs it, and
// shows an exception that reaches it; always returns 0.
int RunQuorindel(void (*prepare)() = nullptr);
