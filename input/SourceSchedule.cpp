/*
 * Joins the reader to the scheduler; when the table is refused, both entry points return false
 * before building anything.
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

}  // namespace

bool ScheduleSourceData()
{
    PresetSummary();
    if (!ReadSourceData())
        return false;
    BuildSchedule();
    return true;
}

bool ScheduleSourceBytes(std::string_view bytes)
{
    if (!ReplaceSourceData(bytes))
        return false;
    // Waits until the bytes are accepted, so a refusal returns before MachineCount and Makespan
    // are reset.
    PresetSummary();
    BuildSchedule();
    return true;
}
