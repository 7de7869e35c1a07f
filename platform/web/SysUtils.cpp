// The system's services in the browser: the program is the URL of its
// script, and a file beside it is read from the server, whole, as it opens.
#include "platform/SysUtils.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {

// What became of a request: the body's length, or -1 for a file that is
// not there, -2 for one that may not be read.
constexpr int RequestNotFound = -1;

EM_JS(int, ProgramUrlLength, (), { return lengthBytesUTF8(Module["page"]["programUrl"]); });
EM_JS(void, CopyProgramUrl, (char* to, int size), { stringToUTF8(Module["page"]["programUrl"], to, size); });

// The page asks the server every time, past any cache, so that a file just
// edited shows; 404 and 410 say it is not there, any other failure, a
// refused request too, that it may not be read. The body waits in
// Module.page (its members written as WebBackend.cpp says).
EM_ASYNC_JS(int, RequestFile, (const char* url), { return await Module["page"]["readFile"](UTF8ToString(url)); });

// The body's bytes into memory, and the page lets go of it.
EM_JS(void, TakeFileBody, (char* to), {
    HEAPU8.set(Module["page"]["fileBody"], to);
    Module["page"]["fileBody"] = null;
});

struct TFileBody {
    std::vector<char> Bytes;
    size_t Position = 0;
};

}  // namespace

// A URL's path: a name's extension cannot start before its last slash.
const char* const PathDelimiters = "/";

std::string ExecutableName()
{
    std::string name(size_t(ProgramUrlLength()), '\0');
    CopyProgramUrl(name.data(), int(name.size() + 1));
    return name;
}

// A server's answers are files or nothing.
bool DirectoryExists(const std::string&) { return false; }

// The body is read as the file opens, so that a read never waits; the
// handle is where it lies.
TFileReader::TFileReader(const std::string& fileName)
{
    if (fileName.empty())
        return;
    int length = RequestFile(fileName.c_str());
    if (length < 0) {
        status_ = length == RequestNotFound ? fsNotFound : fsNoAccess;
        return;
    }
    auto* body = new TFileBody;
    body->Bytes.resize(size_t(length));
    TakeFileBody(body->Bytes.data());
    handle_ = reinterpret_cast<intptr_t>(body);
    status_ = fsOpened;
}

TFileReader::~TFileReader()
{
    if (handle_ != Closed)
        delete reinterpret_cast<TFileBody*>(handle_);
}

size_t TFileReader::Read(char* buffer, size_t count)
{
    if (status_ != fsOpened)
        return 0;
    auto& body = *reinterpret_cast<TFileBody*>(handle_);
    size_t done = std::min(count, body.Bytes.size() - body.Position);
    std::copy_n(body.Bytes.data() + body.Position, done, buffer);
    body.Position += done;
    return done;
}
