#include "input/SourceDecoder.h"

#include <cstdint>

namespace {

struct TByteOrderMark {
    std::string_view Bytes;
    TSourceEncoding Encoding;
};

const TByteOrderMark Marks[] = {
    {"\xEF\xBB\xBF", enBytes},
    {"\xFF\xFE", enUtf16Le},
    {"\xFE\xFF", enUtf16Be},
};

// Every character that means something to the format is ASCII. Any other
// becomes '?', as Windows writes a character its 8-bit code page lacks: it is
// no digit, sign, blank or ';', so the scanner takes it as ordinary text.
constexpr char Unmapped = '?';

// Takes one more of the first bytes of the file; once they are a mark or can
// no longer become one, the encoding is decided and a mark is dropped.
void HoldFirstByte(TSourceDecoder& decoder, TSourceScan& scan, char byte)
{
    decoder.Held[decoder.HeldCount++] = byte;
    std::string_view held(decoder.Held, size_t(decoder.HeldCount));
    bool markStart = false;
    for (const TByteOrderMark& mark : Marks) {
        if (mark.Bytes == held) {
            decoder.Encoding = mark.Encoding;
            decoder.HeldCount = 0;
            return;
        }
        markStart = markStart || mark.Bytes.starts_with(held);
    }
    if (markStart)
        return;
    decoder.Encoding = enBytes;
    decoder.HeldCount = 0;
    ScanBytes(scan, held.data(), held.size());
}

uint16_t CodeUnit(const TSourceDecoder& decoder, char first, char second)
{
    uint8_t a = uint8_t(first), b = uint8_t(second);
    return decoder.Encoding == enUtf16Le ? uint16_t(a | b << 8) : uint16_t(a << 8 | b);
}

// The byte a code unit stands for; false for the second half of a surrogate
// pair, whose character the first half already gave.
bool ByteOfUnit(TSourceDecoder& decoder, uint16_t unit, char& byte)
{
    bool trail = unit >= 0xDC00 && unit <= 0xDFFF;
    bool pairEnds = trail && decoder.AfterLead;
    decoder.AfterLead = unit >= 0xD800 && unit <= 0xDBFF;
    byte = unit < 0x80 ? char(unit) : Unmapped;
    return !pairEnds;
}

bool DecodeUtf16(TSourceDecoder& decoder, TSourceScan& scan, const char* bytes, size_t count)
{
    char text[1 << 12];
    size_t length = 0;
    size_t at = 0;
    auto put = [&](uint16_t unit) {
        if (ByteOfUnit(decoder, unit, text[length]))
            ++length;
    };
    if (decoder.HeldCount == 1 && count > 0) {
        put(CodeUnit(decoder, decoder.Held[0], bytes[0]));
        decoder.HeldCount = 0;
        at = 1;
    }
    for (; at + 1 < count; at += 2) {
        put(CodeUnit(decoder, bytes[at], bytes[at + 1]));
        if (length == sizeof text) {
            if (!ScanBytes(scan, text, length))
                return false;
            length = 0;
        }
    }
    if (at < count)
        decoder.Held[decoder.HeldCount++] = bytes[at];
    return ScanBytes(scan, text, length);
}

}  // namespace

void StartDecoding(TSourceDecoder& decoder) { decoder = {}; }

bool DecodeBytes(TSourceDecoder& decoder, TSourceScan& scan, const char* bytes, size_t count)
{
    size_t at = 0;
    while (decoder.Encoding == enUndecided && at < count)
        HoldFirstByte(decoder, scan, bytes[at++]);
    if (decoder.Encoding == enUtf16Le || decoder.Encoding == enUtf16Be)
        return DecodeUtf16(decoder, scan, bytes + at, count - at);
    return ScanBytes(scan, bytes + at, count - at);
}

void FinishDecoding(TSourceDecoder& decoder, TSourceScan& scan)
{
    // Too short for a mark: the file is 8-bit text. After a UTF-16 mark, a
    // last odd byte is half a code unit, a broken character.
    if (decoder.Encoding == enUndecided)
        ScanBytes(scan, decoder.Held, size_t(decoder.HeldCount));
    else if (decoder.HeldCount > 0)
        ScanBytes(scan, &Unmapped, 1);
    decoder.HeldCount = 0;
    FinishScan(scan);
}

TSourceScan ScanSource(std::string_view bytes)
{
    TSourceDecoder decoder;
    TSourceScan scan;
    StartDecoding(decoder);
    StartScan(scan);
    DecodeBytes(decoder, scan, bytes.data(), bytes.size());
    FinishDecoding(decoder, scan);
    return scan;
}
