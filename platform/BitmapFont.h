// Our own small face, standing in for "MS Sans Serif" 8 pt on a 96 dpi
// screen: every glyph sits in a cell 13 pixels high, 11 of them above the
// baseline.
#pragma once

#include <cstdint>

constexpr int FontCellHeight = 13;
constexpr int FontAscent = 11;
constexpr int FontDescent = FontCellHeight - FontAscent;

struct TGlyph {
    int Advance;                   // from this glyph's left edge to the next one's
    uint8_t Rows[FontCellHeight];  // top row first; bit c set: ink in column c
};

// Digits and '-' have glyphs of their own, a space is blank, and anything
// else shows as a hollow box standing on the baseline, taller than a digit.
const TGlyph& GlyphOf(unsigned char c);
