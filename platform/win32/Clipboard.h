// The Windows clipboard. A picture goes as a device-independent bitmap
// (CF_DIB, and CF_DIBV5 with its colour space) and as the registered "PNG"
// format, each with its density; a table as Unicode text with Windows'
// line ends and as "HTML Format", whose header tells where the table is.
// Everything is rendered at once, so that it stays after the program ends.
#pragma once

#include <string>

#include "platform/Backend.h"

using HWND = struct HWND__*;  // as windows.h declares it, which must come last

// Each replaces what the clipboard held, as the window's.
void CopyPictureToClipboard(HWND window, const TClipboardPicture& picture);
void CopyTableToClipboard(HWND window, const std::string& text, const std::string& html);

// The clipboard's Unicode text as UTF-8; empty when it holds none.
std::string ClipboardUnicodeText(HWND window);
