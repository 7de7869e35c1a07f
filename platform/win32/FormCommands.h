// What a form's Win32 window takes from the user beyond its size: the
// context menu, on a right click or from the keyboard (the Menu key,
// Shift+F10), the menu's shortcut keys, and files or text dropped on it, by
// OLE drag and drop or as WM_DROPFILES. Include it after the platform's own
// headers: it includes windows.h.
#pragma once

#include "platform/win32/WinApi.h"

class TForm;

// Whether the message was one of these, which all return 0.
bool HandleFormCommand(HWND window, TForm& form, int scale, UINT message, WPARAM wParam, LPARAM lParam);

// The window takes drops: by OLE, or where OLE cannot start, by WM_DROPFILES.
void AcceptDrops(HWND window);
// Before the window is destroyed.
void RevokeDrops(HWND window);
