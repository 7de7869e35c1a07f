/*
 * Measures and draws multi-line UTF-8 text with a font of the X server instead of Xft. Both jobs
 * split the text into the same lines and convert them to two-byte characters the same way, so a
 * box sized by one fits what the other draws. The caller probes fontconfig, loads a font if that
 * fails, and frees it after the last draw.
 */
#include "platform/fltk/CoreFont.h"

#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <X11/Xft/Xft.h>

#include <algorithm>
#include <string>

namespace {

int CoreWidth(const std::vector<XChar2b>& characters, XFontStruct& font)
{
    return XTextWidth16(&font, characters.data(), int(characters.size()));
}

// The views point into the text, which must outlive them. There is one more line than there are
// line breaks, so an empty text still has the height of one line.
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1))
        lines.push_back(text.substr(0, end));
    lines.push_back(text);
    return lines;
}

int CoreLineHeight(const XFontStruct& font) { return font.ascent + font.descent; }

}  // namespace

bool FontconfigHasFonts(int size)
{
    XftFont* font = XftFontOpen(fl_display, fl_screen, XFT_FAMILY, XftTypeString, "sans", XFT_SIZE,
                                XftTypeDouble, double(size), nullptr);
    if (font != nullptr)
        XftFontClose(fl_display, font);
    return font != nullptr;
}

XFontStruct* LoadCoreFont(int pixels)
{
    std::string size = std::to_string(pixels);
    const std::string names[] = {
        "-misc-fixed-medium-r-*--" + size + "-*-*-*-*-*-iso10646-1",
        "-*-fixed-medium-r-*--" + size + "-*-*-*-*-*-*-*",
        "fixed",
    };
    for (const std::string& name : names)
        if (XFontStruct* font = XLoadQueryFont(fl_display, name.c_str()))
            return font;
    return nullptr;
}

std::vector<XChar2b> CoreCharacters(std::string_view line, const XFontStruct& font)
{
    // A font of a single row is indexed by the whole code, others by row and column: U+0416 is row
    // 4, column 0x16, but index 1046 in a linear font, where a last character of 255 makes it '?'.
    bool linear = font.min_byte1 == 0 && font.max_byte1 == 0;
    std::vector<XChar2b> characters;
    const char* end = line.data() + line.size();
    for (const char* at = line.data(); at < end;) {
        int length = 1;
        unsigned code = fl_utf8decode(at, end, &length);  // a broken sequence: its byte as CP1252
        at += length;
        unsigned high = code >> 8, low = code & 0xFF;
        bool inFont = linear ? code >= font.min_char_or_byte2 && code <= font.max_char_or_byte2
                             : high >= font.min_byte1 && high <= font.max_byte1 &&
                                   low >= font.min_char_or_byte2 && low <= font.max_char_or_byte2;
        // Codes above 0xFFFF end up here too, beyond what either test accepts, so the casts below
        // cut nothing off.
        if (!inFont)
            high = 0, low = '?';
        characters.push_back({static_cast<unsigned char>(high), static_cast<unsigned char>(low)});
    }
    return characters;
}

void MeasureCoreText(std::string_view text, XFontStruct& font, int& width, int& height)
{
    std::vector<std::string_view> lines = LinesOf(text);
    width = 0;
    for (std::string_view line : lines)
        width = std::max(width, CoreWidth(CoreCharacters(line, font), font));
    height = int(lines.size()) * CoreLineHeight(font);
}

void DrawCoreText(std::string_view text, XFontStruct& font, int x, int y, int w, int h, bool centred)
{
    std::vector<std::string_view> lines = LinesOf(text);
    XSetFont(fl_display, fl_gc, font.fid);
    // Centres the block of lines, then goes down by the ascent, since X draws from the baseline:
    // one line of ascent 11 and descent 2 in a height of 32 starts at 9, its baseline at 20.
    int baseline = y + (h - int(lines.size()) * CoreLineHeight(font)) / 2 + font.ascent;
    for (std::string_view line : lines) {
        std::vector<XChar2b> characters = CoreCharacters(line, font);
        int left = centred ? x + (w - CoreWidth(characters, font)) / 2 : x;
        XDrawString16(fl_display, fl_window, fl_gc, left, baseline, characters.data(), int(characters.size()));
        baseline += CoreLineHeight(font);
    }
}
