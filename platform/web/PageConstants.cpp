// page-constants FILE: the constants the page's script shares with the
// program's side of the page, as the C++ side has them.
#include "platform/Forms.h"
#include "platform/Scaling.h"
#include "platform/web/PageProtocol.h"
#include "platform/web/ScriptConstants.h"

int main(int argc, char** argv)
{
    return WriteConstantsFile(argc, argv, [](std::FILE* to) {
        WriteConstant(to, "IconStop", MB_ICONSTOP);
        WriteConstant(to, "IconWarning", MB_ICONWARNING);
        WriteConstant(to, "EventResize", peResize);
        WriteConstant(to, "EventData", peData);
        WriteConstant(to, "FileNotFound", PageFileNotFound);
        WriteConstant(to, "FileNoAccess", PageFileNoAccess);
        // A CSS pixel's: the page tells the program its density in these.
        WriteConstant(to, "DesignDpi", DesignDpi);
    });
}
