// Any bytes as a source file: the scan ends in a table or one of its errors,
// whatever way the file is cut into chunks, and every table it accepts
// schedules to completion inside the scheduler's time range. A file read as
// 8-bit text is scanned byte for byte; the same bytes after a UTF-8 mark, or
// widened to UTF-16 or UTF-32 after their marks, read the same, and so do
// they as UTF-16 without a mark when their first line is plain ASCII.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "input/SourceDecoder.h"
#include "shop/Scheduler.h"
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

TSourceScan ScanUndecoded(std::string_view bytes)
{
    TSourceScan scan;
    StartScan(scan);
    ScanBytes(scan, bytes.data(), bytes.size());
    FinishScan(scan);
    return scan;
}

// What UTF-16 without a mark is told by: the first line, or as much of it
// as is looked at, all ASCII and no NUL.
bool PlainFirstLine(std::string_view bytes)
{
    size_t looked = std::min(bytes.find('\n'), size_t(DecisionBytes / 2 - 1)) + 1;
    std::string_view line = bytes.substr(0, looked);
    return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c > 0; });
}

void CheckDecoding(std::string_view bytes, const TSourceScan& scan, TSourceEncoding encoding)
{
    TSourceScan undecoded = ScanUndecoded(bytes);
    bool markFirst = bytes.starts_with(Utf8Mark);  // then the added mark is a second one
    if (encoding == enBytes && !markFirst)
        Require(SameScan(scan, undecoded));
    if (!markFirst)
        Require(SameScan(undecoded, ScanSource(Utf8Mark + std::string(bytes))));
    // Bytes from 0x80 up become another character of ordinary text, which scans alike.
    std::u16string text = FromLatin1(bytes);
    // FF FE and a NUL are a UTF-32 mark.
    if (!bytes.starts_with('\0'))
        Require(SameScan(undecoded, ScanSource(Utf16LeMark + Utf16Le(text))));
    Require(SameScan(undecoded, ScanSource(Utf16BeMark + Utf16Be(text))));
    std::u32string text32 = FromLatin1<std::u32string>(bytes);
    Require(SameScan(undecoded, ScanSource(Utf32LeMark + Utf32Le(text32))));
    Require(SameScan(undecoded, ScanSource(Utf32BeMark + Utf32Be(text32))));
    if (PlainFirstLine(bytes)) {
        Require(SameScan(undecoded, ScanSource(Utf16Le(text))));
        Require(SameScan(undecoded, ScanSource(Utf16Be(text))));
    }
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
    CheckDecoding(bytes, scan, encoding);
    if (scan.Error != seNone)
        return 0;

    ResetShop();
    MachineCount = 1;
    Makespan = 1;
    LoadSourceTable(scan.Table);
    BuildSchedule();
    CheckSchedule();
    ReleaseSchedule();
    return 0;
}
