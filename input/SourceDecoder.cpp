#include "input/SourceDecoder.h"

#include <cstdint>
#include <cstring>

namespace {

struct TByteOrderMark {
    std::string_view Bytes;
    TSourceEncoding Encoding;
};

// FF FE 00 00 is taken for UTF-32: UTF-16 text does not start with a NUL.
constexpr TByteOrderMark Marks[] = {
    {Utf8ByteOrderMark, enBytes},
    {"\xFF\xFE", enUtf16Le},
    {"\xFE\xFF", enUtf16Be},
    {std::string_view("\xFF\xFE\0\0", 4), enUtf32Le},
    {std::string_view("\0\0\xFE\xFF", 4), enUtf32Be},
};

// Every character that means something to the format is ASCII. Any other
// becomes '?', as Windows writes a character its 8-bit code page lacks: it is
// no digit, sign, blank or ';', so the scanner takes it as ordinary text.
constexpr char Unmapped = '?';

int UnitSize(TSourceEncoding encoding)
{
    switch (encoding) {
    case enUtf16Le:
    case enUtf16Be:
        return 2;
    case enUtf32Le:
    case enUtf32Be:
        return 4;
    default:
        return 1;
    }
}

bool BigEndian(TSourceEncoding encoding) { return encoding == enUtf16Be || encoding == enUtf32Be; }

// Whether the held bytes agree with the mark repeated up to length bytes.
bool AgreesWithMark(std::string_view held, std::string_view mark, size_t length)
{
    for (size_t i = 0; i < length && i < held.size(); ++i)
        if (held[i] != mark[i % mark.size()])
            return false;
    return true;
}

struct TMarkMatch {
    TSourceEncoding Encoding = enUndecided;
    size_t Length = 0;  // 0: no mark
    bool Open = false;  // more bytes could still make a longer one
};

// The longest of one mark or two alike that the held bytes start with.
TMarkMatch MatchMarks(std::string_view held, bool final)
{
    TMarkMatch match;
    for (const TByteOrderMark& mark : Marks)
        for (size_t copies = 1; copies <= 2; ++copies) {
            size_t length = copies * mark.Bytes.size();
            if (!AgreesWithMark(held, mark.Bytes, length))
                break;
            if (held.size() < length) {
                match.Open = match.Open || !final;
            } else if (length > match.Length) {
                match.Encoding = mark.Encoding;
                match.Length = length;
            }
        }
    return match;
}

// The high bytes of UTF-16: zero for ASCII, and below the tab for Latin,
// Greek, Cyrillic and the alphabets up to Arabic. 8-bit text holds no such
// byte but a stray NUL.
constexpr uint8_t Tab = 9;
bool HighByteLike(char byte) { return uint8_t(byte) < Tab; }

// Almost all zero bytes on one side: at most one in this many on the
// other, where a NUL or a character with a zero low byte, as the box line
// U+2500, puts them. NUL padding has half on either side, UTF-32 a third.
constexpr int ZerosPerStray = 4;

// What one side of the code units tells: its zero bytes, and how many of
// its bytes could be UTF-16's high bytes.
struct TSide {
    int Zeros = 0;
    int HighBytes = 0;
};

// The side of the high bytes: two zeros there at least, few on the other,
// and more than half the units with a high byte. In 8-bit text only stray
// NULs are such bytes: while at most one byte in four is zero, as with one
// at each line's end, they are half the units at most.
bool HighSide(const TSide& side, const TSide& other, int units)
{
    return side.Zeros >= FewestUtf16Zeros && other.Zeros * ZerosPerStray <= side.Zeros + other.Zeros &&
           side.HighBytes * 2 > units;
}

// UTF-16 without a mark: the high bytes of its characters fall on one side
// of the code units, at odd offsets in little-endian order. enUndecided
// until DecisionBytes are held.
TSourceEncoding EncodingWithoutMark(std::string_view held, bool final)
{
    if (held.size() < size_t(DecisionBytes) && !final)
        return enUndecided;
    TSide sides[2];  // at even and at odd offsets
    // An odd last byte, half a code unit, tells nothing.
    int units = int(held.size() / 2);
    for (size_t i = 0; i < size_t(units) * 2; ++i) {
        sides[i % 2].Zeros += held[i] == '\0';
        sides[i % 2].HighBytes += HighByteLike(held[i]);
    }
    if (HighSide(sides[1], sides[0], units))
        return enUtf16Le;
    if (HighSide(sides[0], sides[1], units))
        return enUtf16Be;
    return enBytes;
}

constexpr uint32_t MarkCharacter = 0xFEFF;

// The 8-bit text of a code unit, at most Utf8ByteOrderMark.size() bytes. A
// mark stays one, which the scanner skips where a line starts.
size_t PutUnit(char* text, uint32_t unit)
{
    if (unit == MarkCharacter) {
        std::memcpy(text, Utf8ByteOrderMark.data(), Utf8ByteOrderMark.size());
        return Utf8ByteOrderMark.size();
    }
    *text = unit < 0x80 ? char(unit) : Unmapped;
    return 1;
}

uint32_t UnitAt(const char* bytes, int size, bool bigEndian)
{
    uint32_t unit = 0;
    for (int i = 0; i < size; ++i) {
        int shift = 8 * (bigEndian ? size - 1 - i : i);
        unit |= uint32_t(uint8_t(bytes[i])) << shift;
    }
    return unit;
}

// Bytes of a decided encoding, a code unit possibly cut by either end.
bool DecodeUnits(TSourceDecoder& decoder, TSourceScan& scan, const char* bytes, size_t count)
{
    int size = UnitSize(decoder.Encoding);
    if (size == 1)
        return ScanBytes(scan, bytes, count);
    bool bigEndian = BigEndian(decoder.Encoding);
    char text[1 << 12];
    size_t length = 0;
    size_t at = 0;
    while (decoder.HeldCount > 0 && at < count) {
        decoder.Held[decoder.HeldCount++] = bytes[at++];
        if (decoder.HeldCount == size) {
            length += PutUnit(text, UnitAt(decoder.Held, size, bigEndian));
            decoder.HeldCount = 0;
        }
    }
    for (; at + size_t(size) <= count; at += size_t(size)) {
        length += PutUnit(text + length, UnitAt(bytes + at, size, bigEndian));
        if (length > sizeof text - Utf8ByteOrderMark.size()) {
            if (!ScanBytes(scan, text, length))
                return false;
            length = 0;
        }
    }
    while (at < count)
        decoder.Held[decoder.HeldCount++] = bytes[at++];
    return ScanBytes(scan, text, length);
}

// Decides the encoding from the first bytes held, once they tell it, and
// decodes them past any mark.
void Decide(TSourceDecoder& decoder, TSourceScan& scan, bool final)
{
    std::string_view held(decoder.Held, size_t(decoder.HeldCount));
    TMarkMatch marks = MatchMarks(held, final);
    if (marks.Open)
        return;
    TSourceEncoding encoding = marks.Length > 0 ? marks.Encoding : EncodingWithoutMark(held, final);
    if (encoding == enUndecided)
        return;
    char rest[DecisionBytes];
    size_t restCount = held.size() - marks.Length;
    std::memcpy(rest, held.data() + marks.Length, restCount);
    decoder.Encoding = encoding;
    decoder.HeldCount = 0;
    DecodeUnits(decoder, scan, rest, restCount);
}

}  // namespace

void StartDecoding(TSourceDecoder& decoder) { decoder = {}; }

bool DecodeBytes(TSourceDecoder& decoder, TSourceScan& scan, const char* bytes, size_t count)
{
    size_t at = 0;
    while (decoder.Encoding == enUndecided && at < count) {
        decoder.Held[decoder.HeldCount++] = bytes[at++];
        Decide(decoder, scan, false);
    }
    return DecodeUnits(decoder, scan, bytes + at, count - at);
}

void FinishDecoding(TSourceDecoder& decoder, TSourceScan& scan)
{
    if (decoder.Encoding == enUndecided)
        Decide(decoder, scan, true);
    // Part of a code unit is a broken character.
    if (decoder.HeldCount > 0)
        ScanBytes(scan, &Unmapped, 1);
    decoder.HeldCount = 0;
    FinishScan(scan);
}

TSourceScan ScanSource(std::string_view bytes, TSourceEncoding* encoding)
{
    TSourceDecoder decoder;
    TSourceScan scan;
    StartDecoding(decoder);
    StartScan(scan);
    DecodeBytes(decoder, scan, bytes.data(), bytes.size());
    FinishDecoding(decoder, scan);
    if (encoding != nullptr)
        *encoding = decoder.Encoding;
    return scan;
}
