// The program's whole run, from the start of its entry to the exit code.
#pragma once

#include "platform/Forms.h"

// Builds the application and its main window, with the picture icon gives
// (none without it), gives the window what prepare adds to it before it
// shows (the desktop's commands), runs it, and shows an exception that
// reaches it; always returns 0.
int RunQuorindel(TIcon (*icon)() = nullptr, void (*prepare)() = nullptr);
