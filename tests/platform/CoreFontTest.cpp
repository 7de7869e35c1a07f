// What of a box's text the X server's own fonts show: every character the
// font holds, '?' for the others, in fonts of one byte or two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fltk/CoreFont.h"

namespace {

// The ranges of characters a font holds, as XLoadQueryFont reads them.
XFontStruct FontOf(unsigned minByte1, unsigned maxByte1, unsigned minByte2, unsigned maxByte2)
{
    XFontStruct font{};
    font.min_byte1 = minByte1;
    font.max_byte1 = maxByte1;
    font.min_char_or_byte2 = minByte2;
    font.max_char_or_byte2 = maxByte2;
    return font;
}

// Each character as its code in the font: byte1 above byte2.
std::vector<unsigned> Codes(const std::vector<XChar2b>& characters)
{
    std::vector<unsigned> codes;
    for (const XChar2b& c : characters)
        codes.push_back(unsigned(c.byte1) << 8 | c.byte2);
    return codes;
}

TEST(CoreFontTest, ShowsWhatTheFontHoldsAndAQuestionMarkForTheRest)
{
    const XFontStruct latin1 = FontOf(0, 0, 0, 0xFF);  // the server's built-in "fixed"
    const XFontStruct ascii = FontOf(0, 0, 0x20, 0x7E);
    const XFontStruct unicode = FontOf(0, 0xFF, 0, 0xFF);  // "fixed" in ISO 10646
    const XFontStruct upToGreek = FontOf(0, 0x03, 0, 0xFF);
    struct {
        const char* Name;
        const XFontStruct& Font;
        std::string Text;
        std::vector<unsigned> Codes;
    } const cases[] = {
        {"ASCII in Latin-1", latin1, "OK 5", {'O', 'K', ' ', '5'}},
        {"Latin-1 in Latin-1", latin1, "5×7 é", {'5', 0xD7, '7', ' ', 0xE9}},
        {"Cyrillic in Latin-1", latin1, "Нет 5", {'?', '?', '?', ' ', '5'}},
        {"beyond ASCII in ASCII", ascii, "é\t5", {'?', '?', '5'}},
        {"Cyrillic in ISO 10646", unicode, "Нет 5", {0x041D, 0x0435, 0x0442, ' ', '5'}},
        {"beyond the font's rows", upToGreek, "λ д", {0x03BB, ' ', '?'}},
        {"beyond two bytes", unicode, "\U0001F600 5", {'?', ' ', '5'}},
        {"nothing", unicode, "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Codes(CoreCharacters(c.Text, c.Font)), c.Codes) << c.Name;
}

}  // namespace
