// The program in the browser: the desktop's program, whose page also takes
// data given to it (dropped, pasted, opened, shared), tells screen readers
// the chart as a table and copies that table for a report.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Program.h"
#include "app/Quorindel_U.h"
#include "app/ScheduleTable.h"
#include "platform/web/WebBackend.h"

namespace {

// A copy the page reads and frees.
char* PageCopy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

// The chart's operations, one line each: machine, part, start and finish,
// numbered as the chart labels them, tab-separated.
extern "C" EMSCRIPTEN_KEEPALIVE char* QuorindelScheduleRows()
{
    // The page's table has its header already.
    std::string text = ScheduleText();
    return PageCopy(text.substr(text.find('\n') + 1));
}

// The whole table, header and rows, as text and as HTML, for the clipboard.
extern "C" EMSCRIPTEN_KEEPALIVE char* QuorindelScheduleText() { return PageCopy(ScheduleText()); }
extern "C" EMSCRIPTEN_KEEPALIVE char* QuorindelScheduleHtml() { return PageCopy(ScheduleHtml()); }

int main()
{
    WebBackend().OnPageData = [](const std::string& fileName) {
        return Form1 != nullptr && Form1->ShowGivenFile(fileName);
    };
    // No icon: the page's are the site's files.
    return RunQuorindel();
}
