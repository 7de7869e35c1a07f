// Data files as editors save them with a byte-order mark: the marks, and
// text as UTF-16 code units or UTF-32 code points in either byte order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline const std::string Utf8Mark = "\xEF\xBB\xBF";
inline const std::string Utf16LeMark = "\xFF\xFE";
inline const std::string Utf16BeMark = "\xFE\xFF";
inline const std::string Utf32LeMark("\xFF\xFE\0\0", 4);
inline const std::string Utf32BeMark("\0\0\xFE\xFF", 4);

// Each unit's bytes, lowest first unless big-endian.
template <class Unit>
std::string Units(std::basic_string_view<Unit> text, bool bigEndian)
{
    std::string bytes;
    for (Unit unit : text)
        for (size_t i = 0; i < sizeof(Unit); ++i) {
            size_t byte = bigEndian ? sizeof(Unit) - 1 - i : i;
            bytes += char(uint32_t(unit) >> (8 * byte) & 0xFF);
        }
    return bytes;
}

inline std::string Utf16Le(std::u16string_view text) { return Units(text, false); }
inline std::string Utf16Be(std::u16string_view text) { return Units(text, true); }
inline std::string Utf32Le(std::u32string_view text) { return Units(text, false); }
inline std::string Utf32Be(std::u32string_view text) { return Units(text, true); }

// Every byte as the character of the same number (Latin-1).
template <class Text = std::u16string>
Text FromLatin1(std::string_view bytes)
{
    Text text;
    for (char byte : bytes)
        text += typename Text::value_type(uint8_t(byte));
    return text;
}
