// run-line LINE-FILE: runs the command line that LINE-FILE holds in UTF-8,
// word for word as a school's script or a deployment tool hands it to
// Windows, waits for it and ends with its exit code; after two minutes it
// ends the program and itself with 124, so that a wizard that should not
// have appeared cannot hang a test.
#include <cstdio>
#include <string>

#include "platform/win32/WideText.h"
#include "platform/win32/WinApi.h"

namespace {

constexpr DWORD kLongest = 120000;
constexpr int kTimedOut = 124;

std::string FileText(const wchar_t* path)
{
    std::string text;
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr)
        return text;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, read);
    std::fclose(file);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    std::wstring line = Widen(FileText(argv[1]));
    if (line.empty())
        return 2;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 2;
    CloseHandle(process.hThread);
    DWORD code = kTimedOut;
    if (WaitForSingleObject(process.hProcess, kLongest) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, kTimedOut);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
