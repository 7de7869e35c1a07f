// hold-file FILE: holds FILE open without sharing it, as a spreadsheet holds
// the file it shows, until it is killed; FILE.held appears once it does.
#include <string>

#include "platform/win32/WinApi.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::wstring held = std::wstring(argv[1]) + L".held";
    HANDLE marker = CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(marker);
    Sleep(INFINITE);
    return 0;
}
