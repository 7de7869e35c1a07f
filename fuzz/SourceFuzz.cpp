// Any bytes as a source file: the scan ends in a table or one of its errors,
// whatever way the file is cut into chunks, and every table it accepts
// schedules to completion inside the scheduler's time range. A file without
// a byte-order mark is scanned byte for byte; the same bytes after a UTF-8
// mark, or widened to UTF-16 after its mark, read the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "input/SourceDecoder.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"
#include "tests/support/Utf16.h"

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

TSourceScan ScanInChunks(std::string_view bytes, size_t chunk)
{
    TSourceDecoder decoder;
    TSourceScan scan;
    StartDecoding(decoder);
    StartScan(scan);
    for (size_t at = 0; at < bytes.size(); at += chunk)
        if (!DecodeBytes(decoder, scan, bytes.data() + at, std::min(chunk, bytes.size() - at)))
            break;
    FinishDecoding(decoder, scan);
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

bool StartsWithMark(std::string_view bytes)
{
    return bytes.starts_with(Utf8Mark) || bytes.starts_with(Utf16LeMark) || bytes.starts_with(Utf16BeMark);
}

void CheckDecoding(std::string_view bytes, const TSourceScan& scan)
{
    TSourceScan undecoded = ScanUndecoded(bytes);
    if (!StartsWithMark(bytes))
        Require(SameScan(scan, undecoded));
    Require(SameScan(undecoded, ScanSource(Utf8Mark + std::string(bytes))));
    // Bytes from 0x80 up become another byte of ordinary text, which scans alike.
    std::u16string text = FromLatin1(bytes);
    Require(SameScan(undecoded, ScanSource(Utf16LeMark + Utf16Le(text))));
    Require(SameScan(undecoded, ScanSource(Utf16BeMark + Utf16Be(text))));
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
    TSourceScan scan = ScanSource(bytes);
    Require(scan.Table.Lines >= 0 && scan.Table.Lines <= MaxMachines);
    Require(SameScan(scan, ScanInChunks(bytes, 1)));
    Require(SameScan(scan, ScanInChunks(bytes, 1 + size % 97)));
    CheckDecoding(bytes, scan);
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
