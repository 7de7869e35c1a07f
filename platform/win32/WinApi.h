// The Windows API for the Win32 backend. Include it after the platform's
// own headers: its macros rename MessageBox and TextOut and redefine MB_OK
// and the like, which the platform declares for itself.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef MessageBox
#undef TextOut
