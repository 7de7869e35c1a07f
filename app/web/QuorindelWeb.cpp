// The program in the browser: the desktop's program, whose page also takes
// data dropped on it or pasted into it, and tells screen readers the chart
// as a table.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Program.h"
#include "app/Quorindel_U.h"
#include "app/ScheduleTable.h"
#include "input/SourceSchedule.h"
#include "platform/web/WebBackend.h"

// The chart's operations, one line each: machine, part, start and finish,
// numbered as the chart labels them, tab-separated. The page frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* QuorindelScheduleRows()
{
    // The page's table has its header already.
    std::string text = ScheduleText();
    std::string rows = text.substr(text.find('\n') + 1);
    char* copy = static_cast<char*>(std::malloc(rows.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, rows.c_str(), rows.size() + 1);
    return copy;
}

int main()
{
    // A bad table shows its box and leaves the chart as it was: the user is
    // still at work.
    WebBackend().OnPageData = [](const std::string& bytes) {
        if (Form1 != nullptr && ScheduleSourceBytes(bytes))
            Form1->DrawChart();
    };
    return RunQuorindel();
}
