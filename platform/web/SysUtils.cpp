// The system's services in the browser: the program is the URL of its
// script; a file beside it is read from the server, and data the user gave
// the page (a file dropped or opened, a table pasted) is read as a file of
// the name the page gave it. Either comes slice by slice, as the page
// receives it, so that no file is ever held whole.
#include "platform/SysUtils.h"

#include <emscripten.h>

#include <algorithm>
#include <climits>

#include "platform/web/PageProtocol.h"

namespace {

EM_JS(int, ProgramUrlLength, (), { return lengthBytesUTF8(Module["page"]["programUrl"]); });
EM_JS(void, CopyProgramUrl, (char* to, int size), { stringToUTF8(Module["page"]["programUrl"], to, size); });

EM_JS(int, IsPageFolder, (const char* name), { return Module["page"]["isFolder"](UTF8ToString(name)); });
EM_JS(int, IsPageGivenFile, (const char* name), { return Module["page"]["isGiven"](UTF8ToString(name)); });

// The page's number for the file, or PageFileNotFound or PageFileNoAccess.
// A file on the server is asked for past any cache, so that one just edited
// shows.
EM_ASYNC_JS(int, OpenPageFile, (const char* name), {
    return await Module["page"]["openFile"](UTF8ToString(name));
});

// Up to count of the bytes the page holds of the file and has not handed
// over yet; 0 when it holds none.
EM_JS(int, TakePageFileBytes, (int file, char* to, int count), {
    return Module["page"]["takeBytes"](file, HEAPU8.subarray(to, to + count));
});

// Waits for the page to hold the file's next bytes: 1 once it does, 0 at
// the file's end, -1 where it cannot be read on.
EM_ASYNC_JS(int, ReadPageFile, (int file), { return await Module["page"]["readSlice"](file); });

EM_JS(void, ClosePageFile, (int file), { Module["page"]["closeFile"](file); });

}  // namespace

// A URL's path: a name's extension cannot start before its last slash.
const char* const PathDelimiters = "/";

std::string ExecutableName()
{
    std::string name(size_t(ProgramUrlLength()), '\0');
    CopyProgramUrl(name.data(), int(name.size() + 1));
    return name;
}

// A server's answers are files or nothing; a folder can only be dropped.
bool DirectoryExists(const std::string& name) { return IsPageFolder(name.c_str()) != 0; }

bool IsGivenFile(const std::string& fileName) { return IsPageGivenFile(fileName.c_str()) != 0; }

TFileReader::TFileReader(const std::string& fileName)
{
    if (fileName.empty())
        return;
    int file = OpenPageFile(fileName.c_str());
    if (file < 0) {
        status_ = file == PageFileNotFound ? fsNotFound : fsNoAccess;
        return;
    }
    handle_ = file;
    status_ = fsOpened;
}

TFileReader::~TFileReader()
{
    if (handle_ != Closed)
        ClosePageFile(int(handle_));
}

size_t TFileReader::Read(char* buffer, size_t count)
{
    size_t done = 0;
    while (status_ == fsOpened && done < count) {
        done += size_t(TakePageFileBytes(int(handle_), buffer + done, int(std::min(count - done, size_t(INT_MAX)))));
        if (done == count)
            break;
        int more = ReadPageFile(int(handle_));
        if (more == 0)
            break;
        if (more < 0) {
            status_ = fsNoAccess;
            return 0;
        }
    }
    return done;
}
