// Any bytes as a source file: the scan ends in a table or one of its errors,
// whatever way the file is cut into chunks, and every table it accepts
// schedules to completion inside the scheduler's time range. A file read as
// 8-bit text is scanned byte for byte; the same bytes after a UTF-8 mark, or
// widened to UTF-16 or UTF-32 after their marks, read the same, and so do
// they as UTF-16 without a mark when the part looked at holds no NUL and
// mostly characters of the alphabets. A file without zero bytes and without
// a UTF-16 mark is never taken for UTF-16, nor is 8-bit text with a stray
// NUL at its lines' ends while at most one byte in four looked at is zero.
// Carriage returns read as line feeds in a file without line feeds, and as
// nothing in a file with them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "app/SourceSchedule.h"
#include "input/SourceDecoder.h"
#include "shop/Shop.h"
#include "tests/support/TextEncodings.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool SameScan(const TSourceScan& a, const TSourceScan& b)
{
    return a.Error == b.Error && a.Table.Lines == b.Table.Lines &&
           std::memcmp(a.Table.Time, b.Table.Time, sizeof a.Table.Time) == 0 &&
           std::memcmp(a.Table.Present, b.Table.Present, sizeof a.Table.Present) == 0;
}

TSourceScan ScanInChunks(std::string_view bytes, size_t chunk, TSourceEncoding* encoding = nullptr)
{
    TSourceDecoder decoder;
    TSourceScan scan;
    StartDecoding(decoder);
    StartScan(scan);
    for (size_t at = 0; at < bytes.size(); at += chunk)
        if (!DecodeBytes(decoder, scan, bytes.data() + at, std::min(chunk, bytes.size() - at)))
            break;
    FinishDecoding(decoder, scan);
    if (encoding != nullptr)
        *encoding = decoder.Encoding;
    return scan;
}

// The scanner fed as the decoder feeds it, every chunk even after it said
// it needs no more.
TSourceScan ScanUndecoded(std::string_view bytes, size_t chunk = SIZE_MAX)
{
    TSourceScan scan;
    StartScan(scan);
    for (size_t at = 0; at < bytes.size(); at += chunk)
        ScanBytes(scan, bytes.data() + at, std::min(chunk, bytes.size() - at));
    FinishScan(scan);
    return scan;
}

constexpr char CtrlZ = 26;

// A character for each byte from 0x80 up, with no zero byte in UTF-16:
// Cyrillic (U+0480 to U+04DF), CJK (U+4EE0 to U+4EEF) or a box line
// (U+2501 to U+2510), the last two with high bytes that 8-bit text has.
uint32_t NonAsciiFor(uint8_t byte)
{
    if (byte >= 0xF0)
        return 0x2501 + (byte - 0xF0);
    if (byte >= 0xE0)
        return 0x4E00 + byte;
    return 0x0400 + byte;
}

// The same text as UTF-16 or UTF-32 characters: ASCII stays, any other byte
// becomes a character beyond it, which the decoder makes another character
// of ordinary text, and a UTF-8 mark past the first byte becomes the mark
// U+FEFF, which the decoder turns back into the UTF-8 mark.
template <class Text>
Text Widened(std::string_view bytes)
{
    using Unit = typename Text::value_type;
    Text text;
    for (size_t at = 0; at < bytes.size(); ++at) {
        uint8_t byte = uint8_t(bytes[at]);
        if (at > 0 && bytes.substr(at).starts_with(Utf8Mark)) {
            text += Unit(0xFEFF);
            at += Utf8Mark.size() - 1;
        } else {
            text += Unit(byte < 0x80 ? byte : NonAsciiFor(byte));
        }
    }
    return text;
}

// A mark at a line's start with a carriage return in it is skipped as 8-bit
// text, where the return is dropped first, but has no UTF-16 form.
bool MarkBrokenByReturn(std::string_view bytes)
{
    return bytes.find("\xEF\r") != bytes.npos || bytes.find("\xBB\r") != bytes.npos;
}

// UTF-16 without a mark is told by its high bytes: the zero bytes of its
// ASCII characters, which with no NUL among those looked at all stand on
// one side, and the small ones of the alphabets' letters, up to Arabic.
bool ToldWithoutMark(std::u16string_view text)
{
    std::u16string_view looked = text.substr(0, DecisionBytes / 2);
    auto count = [&](char16_t below) {
        return std::count_if(looked.begin(), looked.end(), [&](char16_t c) { return c < below; });
    };
    return looked.find(u'\0') == looked.npos && count(0x80) >= FewestUtf16Zeros &&
           size_t(count(0x0900)) * 2 > looked.size();
}

// The same 8-bit text without bytes below the tab, which UTF-16's high bytes
// are, and with a NUL at its lines' ends, as a program that writes C strings
// leaves, at the first lines or all: before a line feed and the returns
// right before it, or, where returns alone end lines, before each return.
std::string WithStrayNuls(std::string_view bytes, size_t lines)
{
    std::string text;
    for (char c : bytes)
        if (uint8_t(c) >= 9)
            text += c;
    char lineEnd = text.find('\n') != text.npos ? '\n' : '\r';
    std::string stray;
    size_t start = 0;
    for (size_t at = 0; at < text.size() && lines > 0; ++at) {
        if (text[at] != lineEnd)
            continue;
        size_t end = at;
        while (lineEnd == '\n' && end > start && text[end - 1] == '\r')
            --end;
        stray.append(text, start, end - start);
        stray += '\0';
        start = end;
        --lines;
    }
    return stray + text.substr(start);
}

// 8-bit text with a handful of stray NULs reads as 8-bit text, as without
// them: the NULs alone cannot be the high bytes of more than half the units.
void CheckStrayNuls(std::string_view bytes)
{
    for (size_t lines : {size_t(2), SIZE_MAX}) {
        std::string stray = WithStrayNuls(bytes, lines);
        if (stray.starts_with(Utf16LeMark) || stray.starts_with(Utf16BeMark))
            continue;
        size_t looked = std::min(stray.size(), size_t(DecisionBytes)) / 2 * 2;
        if (size_t(std::count(stray.begin(), stray.begin() + looked, '\0')) * 4 > looked)
            continue;
        std::string text;
        std::copy_if(stray.begin(), stray.end(), std::back_inserter(text), [](char c) { return c != '\0'; });
        TSourceEncoding encoding;
        Require(SameScan(ScanInChunks(stray, stray.size() + 1, &encoding), ScanSource(text)));
        Require(encoding == enBytes);
    }
}

void CheckDecoding(std::string_view bytes, const TSourceScan& undecoded, const TSourceScan& scan,
                   TSourceEncoding encoding)
{
    bool markFirst = bytes.starts_with(Utf8Mark);  // then the added mark is a second one
    if (encoding == enBytes && !markFirst)
        Require(SameScan(scan, undecoded));
    if (!markFirst)
        Require(SameScan(undecoded, ScanSource(Utf8Mark + std::string(bytes))));
    bool utf16Mark = bytes.starts_with(Utf16LeMark) || bytes.starts_with(Utf16BeMark);
    if (bytes.find('\0') == bytes.npos && !utf16Mark)
        Require(encoding == enBytes);
    if (MarkBrokenByReturn(bytes))
        return;
    std::u16string text = Widened<std::u16string>(bytes);
    // FF FE and a NUL are a UTF-32 mark.
    if (!bytes.starts_with('\0'))
        Require(SameScan(undecoded, ScanSource(Utf16LeMark + Utf16Le(text))));
    Require(SameScan(undecoded, ScanSource(Utf16BeMark + Utf16Be(text))));
    std::u32string text32 = Widened<std::u32string>(bytes);
    Require(SameScan(undecoded, ScanSource(Utf32LeMark + Utf32Le(text32))));
    Require(SameScan(undecoded, ScanSource(Utf32BeMark + Utf32Be(text32))));
    if (ToldWithoutMark(text)) {
        Require(SameScan(undecoded, ScanSource(Utf16Le(text))));
        Require(SameScan(undecoded, ScanSource(Utf16Be(text))));
    }
}

// The same file with line feeds only: every carriage return one, if the
// data before any Ctrl-Z has none, else dropped.
void CheckLineEnds(std::string_view bytes, const TSourceScan& undecoded)
{
    bool lineFeeds = bytes.substr(0, bytes.find(CtrlZ)).find('\n') != bytes.npos;
    std::string plain;
    for (char c : bytes)
        if (c != '\r')
            plain += c;
        else if (!lineFeeds)
            plain += '\n';
    Require(SameScan(undecoded, ScanUndecoded(plain)));
}

void CheckSchedule()
{
    for (const TMachine& machine : Machines)
        for (const TOperation* op = machine.First; op != nullptr; op = op->Next)
            Require(op->Start <= op->Finish && op->Finish < TimeInfinity);
    for (const TPart& part : Parts)
        Require(part.Stage == StageDone || (part.Stage == 0 && part.Total <= 0));
    Require(Makespan >= 1 && Makespan < TimeInfinity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TSourceEncoding encoding;
    TSourceScan scan = ScanInChunks(bytes, bytes.size() + 1, &encoding);
    Require(scan.Table.Lines >= 0 && scan.Table.Lines <= MaxMachines);
    Require(SameScan(scan, ScanInChunks(bytes, 1)));
    Require(SameScan(scan, ScanInChunks(bytes, 1 + size % 97)));
    TSourceScan undecoded = ScanUndecoded(bytes);
    Require(SameScan(undecoded, ScanUndecoded(bytes, 1)));
    CheckDecoding(bytes, undecoded, scan, encoding);
    CheckLineEnds(bytes, undecoded);
    CheckStrayNuls(bytes);
    if (scan.Error != seNone)
        return 0;

    // Through the program's own path from data to schedule.
    Require(ScheduleSourceBytes(bytes));
    CheckSchedule();
    ReleaseSchedule();
    return 0;
}
