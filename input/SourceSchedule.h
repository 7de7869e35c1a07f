// The schedule of a processing-time table: the summary preset, the table
// read, the schedule built, in the one order the scheduler expects.
#pragma once

#include <string_view>

// From the file beside the program, as the main window is made; false after
// the reader's box, with no schedule.
bool ScheduleSourceData();

// From bytes given otherwise (dropped, pasted): a good table's schedule
// replaces the one there; a bad one shows its box and leaves it, false.
bool ScheduleSourceBytes(std::string_view bytes);
