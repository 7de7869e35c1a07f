// page-texts FILE: the program's texts its page shows by itself, as the
// C++ side has them: the box of a page opened as a file, before the program
// can run, and the schedule table's header.
#include "app/ScheduleTable.h"
#include "input/SourceData.h"
#include "platform/web/ScriptConstants.h"

int main(int argc, char** argv)
{
    return WriteConstantsFile(argc, argv, [](std::FILE* to) {
        WriteConstant(to, "NoAccess", FileNoAccess);
        WriteConstant(to, "DataErrorCaption", DataErrorCaption);
        WriteConstant(to, "ScheduleColumns", ScheduleColumns);
    });
}
