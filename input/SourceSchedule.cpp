/*
 * Builds the schedule once a table has been read or replaced, and skips the build on failure.
 */
#include "input/SourceSchedule.h"

#include "input/SourceData.h"
#include "shop/Scheduler.h"
#include "shop/Shop.h"

namespace {

void PresetSummary()
{
    MachineCount = 1;
    Makespan = 1;
}

// The schedule of a table that replaced the one there.
bool ScheduleReplaced(bool replaced)
{
    // The replacement already ran as the argument, so a refusal leaves the summary alone here.
    if (!replaced)
        return false;
    PresetSummary();
    BuildSchedule();
    return true;
}

}  // namespace

bool ScheduleSourceData()
{
    // Preset before the read, so even a failed read resets the old summary.
    PresetSummary();
    if (!ReadSourceData())
        return false;
    BuildSchedule();
    return true;
}

bool ScheduleSourceBytes(std::string_view bytes) { return ScheduleReplaced(ReplaceSourceData(bytes)); }

bool ScheduleGivenData(std::string_view bytes) { return ScheduleReplaced(ReplaceGivenData(bytes)); }

bool ScheduleGivenFile(const std::string& fileName) { return ScheduleReplaced(ReplaceGivenFile(fileName)); }
