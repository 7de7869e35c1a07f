// Any bytes as a source file: the scan ends in a table or one of its errors,
// whatever way the file is cut into chunks, and every table it accepts
// schedules to completion inside the scheduler's time range. A file read as
// 8-bit text is scanned byte for byte; the same bytes after a UTF-8 mark, or
// widened to UTF-16 or UTF-32 after their marks, read the same, and so do
// they as UTF-16 without a mark when the part looked at holds no NUL. A file
// without zero bytes and without a UTF-16 mark is never taken for UTF-16.
// Carriage returns read as line feeds in a file without line feeds, and as
// nothing in a file with them.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "input/SourceDecoder.h"
#include "input/SourceSchedule.h"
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

// A character of U+0480 to U+04FF for each byte from 0x80 up: Cyrillic,
// with no zero byte in UTF-16.
constexpr uint32_t CyrillicFor80 = 0x0400;

// The same text as UTF-16 or UTF-32 characters: ASCII stays, any other byte
// becomes a Cyrillic letter, which the decoder makes another character of
// ordinary text, and a UTF-8 mark past the first byte becomes the mark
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
            text += Unit(byte < 0x80 ? byte : CyrillicFor80 + byte);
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

// UTF-16 without a mark is told by the zero bytes of its ASCII characters;
// with no NUL among those looked at, they all stand on one side.
bool ToldWithoutMark(std::u16string_view text)
{
    std::u16string_view looked = text.substr(0, DecisionBytes / 2);
    return looked.find(u'\0') == looked.npos &&
           std::count_if(looked.begin(), looked.end(), [](char16_t c) { return c < 0x80; }) >=
               FewestUtf16Zeros;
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
    if (scan.Error != seNone)
        return 0;

    // Through the program's own path from data to schedule.
    Require(ScheduleSourceBytes(bytes));
    CheckSchedule();
    ReleaseSchedule();
    return 0;
}
