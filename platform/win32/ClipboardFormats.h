// The bytes of the clipboard formats a picture and a table go as on
// Windows. No window in here, so tests take them on their own.
#pragma once

#include <string>

#include "platform/Backend.h"

// A bottom-up 24-bit device-independent bitmap of the picture, its header
// first (BITMAPINFOHEADER, or BITMAPV5HEADER in sRGB), then the rows, each
// padded to four bytes; its pixels per metre those of its density.
std::string DibBytes(const TClipboardPicture& picture, bool v5Header);

// "HTML Format": a header of byte offsets to the document and to the
// fragment in it, then a document of UTF-8 that holds the fragment.
std::string HtmlClipboardFormat(const std::string& fragment);

// Text with a carriage return before each line feed that lacks one, as
// Windows' programs expect the clipboard's text.
std::wstring WithWindowsLineEnds(const std::wstring& text);
