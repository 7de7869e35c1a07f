/*
 * Turns character art into glyph bitmaps while compiling and hands them out by character code. The
 * art arrays pass through Draw into constant tables, and GlyphOf only picks from these, so a
 * lookup builds nothing and the reference it returns stays valid for the whole run.
 */
#include "platform/BitmapFont.h"

#include <cstddef>

namespace {

// Digits are 5 pixels of ink in a 6-pixel advance, rows 3 to 10 of the cell,
// so their feet stand on the baseline and neighbours never touch.
constexpr int DigitTop = 3;

// Builds a glyph from rows of art, '#' for ink, the first row at cell row top.
template <size_t N>
constexpr TGlyph Draw(int advance, int top, const char* const (&art)[N])
{
    // Rows start at zero, so cell rows without art stay blank. Column c becomes bit c: "#...#"
    // gives 1 + 16 = 17. Rows hold eight bits, so ink past column 7 would be lost silently.
    TGlyph glyph{advance, {}};
    for (size_t r = 0; r < N; ++r)
        for (int c = 0; art[r][c] != '\0'; ++c)
            if (art[r][c] == '#')
                glyph.Rows[top + int(r)] |= uint8_t(1u << c);
    return glyph;
}

constexpr const char* Zero[] = {
    ".###.",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
};
constexpr const char* One[] = {
    "..#..",
    ".##..",
    "#.#..",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
    ".###.",
};
constexpr const char* Two[] = {
    ".###.",
    "#...#",
    "....#",
    "...#.",
    "..#..",
    ".#...",
    "#....",
    "#####",
};
constexpr const char* Three[] = {
    ".###.",
    "#...#",
    "....#",
    "..##.",
    "....#",
    "....#",
    "#...#",
    ".###.",
};
constexpr const char* Four[] = {
    "...#.",
    "..##.",
    ".#.#.",
    "#..#.",
    "#####",
    "...#.",
    "...#.",
    "...#.",
};
constexpr const char* Five[] = {
    "#####",
    "#....",
    "#....",
    "####.",
    "....#",
    "....#",
    "#...#",
    ".###.",
};
constexpr const char* Six[] = {
    "..##.",
    ".#...",
    "#....",
    "####.",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
};
constexpr const char* Seven[] = {
    "#####",
    "....#",
    "...#.",
    "...#.",
    "..#..",
    "..#..",
    ".#...",
    ".#...",
};
constexpr const char* Eight[] = {
    ".###.",
    "#...#",
    "#...#",
    ".###.",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
};
constexpr const char* Nine[] = {
    ".###.",
    "#...#",
    "#...#",
    "#...#",
    ".####",
    "....#",
    "...#.",
    ".##..",
};
constexpr const char* Minus[] = {"###"};
constexpr const char* Box[] = {
    "#####",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#####",
};

// GlyphOf indexes this by c - '0', so the glyphs must stay in numeric order.
constexpr TGlyph Digits[10] = {
    Draw(6, DigitTop, Zero),  Draw(6, DigitTop, One),   Draw(6, DigitTop, Two),
    Draw(6, DigitTop, Three), Draw(6, DigitTop, Four),  Draw(6, DigitTop, Five),
    Draw(6, DigitTop, Six),   Draw(6, DigitTop, Seven), Draw(6, DigitTop, Eight),
    Draw(6, DigitTop, Nine),
};
// Three columns of ink and a blank one, on row 7, within the digits' rows 3 to 10.
constexpr TGlyph MinusGlyph = Draw(4, 7, Minus);
constexpr TGlyph SpaceGlyph = {3, {}};
// Ten rows from row 1 end on row 10, the digits' last row.
constexpr TGlyph BoxGlyph = Draw(6, DigitTop - 2, Box);  // taller than a digit: no 0

}  // namespace

const TGlyph& GlyphOf(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return Digits[c - '0'];
    if (c == '-')
        return MinusGlyph;
    if (c == ' ')
        return SpaceGlyph;
    // Text is drawn byte by byte, so a two-byte UTF-8 letter comes out as two boxes, 12 pixels
    // wide.
    return BoxGlyph;
}
