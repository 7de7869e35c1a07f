// Data files as editors save them with a byte-order mark: the marks, and
// text as UTF-16 code units in either byte order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline const std::string Utf8Mark = "\xEF\xBB\xBF";
inline const std::string Utf16LeMark = "\xFF\xFE";
inline const std::string Utf16BeMark = "\xFE\xFF";

inline std::string Utf16Units(std::u16string_view text, bool bigEndian)
{
    std::string bytes;
    for (char16_t unit : text) {
        char low = char(unit & 0xFF);
        char high = char(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

inline std::string Utf16Le(std::u16string_view text) { return Utf16Units(text, false); }
inline std::string Utf16Be(std::u16string_view text) { return Utf16Units(text, true); }

// Every byte as the character of the same number (Latin-1).
inline std::u16string FromLatin1(std::string_view bytes)
{
    std::u16string text;
    for (char byte : bytes)
        text += char16_t(uint8_t(byte));
    return text;
}
