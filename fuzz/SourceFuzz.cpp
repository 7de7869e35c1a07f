// Any bytes as a source file: the scan ends in a table or one of its errors,
// whatever way the file is cut into chunks, and every table it accepts
// schedules to completion inside the scheduler's time range.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "input/SourceScanner.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"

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
    TSourceScan scan;
    StartScan(scan);
    for (size_t at = 0; at < bytes.size(); at += chunk)
        if (!ScanBytes(scan, bytes.data() + at, std::min(chunk, bytes.size() - at)))
            break;
    FinishScan(scan);
    return scan;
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
