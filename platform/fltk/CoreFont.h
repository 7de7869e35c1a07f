// The X server's own fonts, for the text of a box where fontconfig knows no
// font at all (FONTCONFIG_FILE naming no font folder): FLTK ends the
// program the moment it finds none, and every X server has "fixed".
#pragma once

#include <X11/Xlib.h>

#include <string_view>
#include <vector>

// Whether FLTK finds a font of this size: asked as FLTK asks last, before
// it gives up.
bool FontconfigHasFonts(int size);

// "fixed" of the height in pixels with Cyrillic letters (ISO 10646) where
// the server has it, else of that height, else as it is. Null only from a
// server without "fixed".
XFontStruct* LoadCoreFont(int pixels);

// A line of UTF-8 text as the font's characters, '?' for each beyond it.
std::vector<XChar2b> CoreCharacters(std::string_view line, const XFontStruct& font);

// The size of the text, its line breaks kept, as fl_measure gives it.
void MeasureCoreText(std::string_view text, XFontStruct& font, int& width, int& height);
// Draws the text in FLTK's current window and colour, in the middle of the
// area's height, at its left or in the middle.
void DrawCoreText(std::string_view text, XFontStruct& font, int x, int y, int w, int h, bool centred);
