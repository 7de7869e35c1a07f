// The schedule of a processing-time table: the summary preset, the table
// read, the schedule built, in the one order the scheduler expects.
#pragma once

#include <string>
#include <string_view>

// From the file beside the program, as the main window is made; false after
// the reader's box, with no schedule.
bool ScheduleSourceData();

// From bytes read as the file's are, as a tool or a test gives them (the
// user's go through ScheduleGivenData): a good table's schedule replaces
// the one there; a bad one shows its box and leaves it, false.
bool ScheduleSourceBytes(std::string_view bytes);

// From data the user gives while the chart shows: the bytes of a table
// pasted or dropped as text, or a file dropped. As ScheduleSourceBytes, but
// data with no number, data that is no text and a folder are refused with
// their boxes too, the schedule left as it was.
bool ScheduleGivenData(std::string_view bytes);
bool ScheduleGivenFile(const std::string& fileName);
